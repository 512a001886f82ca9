#!/bin/bash
# A warning is seen even when the run is cut short: the player is killed while its first frame
# still draws a turtle far too large to finish, and the warning it gave before drawing is in its
# standard error by then (a warning held back until the end would never come); standard output,
# where the checksums go, holds nothing else.
# Arguments: the quenmara executable (unused), the build folder.
. "$(dirname "$0")/lib/scratch.sh"

cat >slow.wsc <<'WSC'
partie(time(0))
[time(0)|time(99)] Tortue e { x=256, y=128, zoom=1, wnb=5, PrecFact=1, Prec2Fact=1, rec=20, src=taille(1;1)}
WSC
"$build/player" slow.wsc 0.5 >out.log 2>err.log &
player=$!
warned() { grep -q "^script warning: .*slow.wsc line 2, object Tortue e: wnb=5 and rec=20" err.log; }
ended() { ! kill -0 "$player" 2>/dev/null; }
warned_or_ended() { warned || ended; }
wait_for "$WAIT_LIMIT" warned_or_ended
ended && fail "the player ended by itself: the turtle is not too large to finish: $(cat err.log)"
kill -KILL "$player"
wait "$player" 2>/dev/null
warned || fail "no warning on standard error: '$(cat err.log)'"
[ ! -s out.log ] || fail "standard output holds more than checksums: '$(cat out.log)'"
echo "ok"
