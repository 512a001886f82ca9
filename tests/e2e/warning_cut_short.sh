#!/bin/bash
# A warning is seen even when the run is cut short: the player is killed while its first frame
# still draws a turtle far too large to finish, and the warning it gave before drawing is in its
# standard error; standard output, where the checksums go, holds nothing else.
# Arguments: the quenmara executable (unused), the build folder.
. "$(dirname "$0")/lib/scratch.sh"

cat >slow.wsc <<'WSC'
partie(time(0))
[time(0)|time(99)] Tortue e { x=256, y=128, zoom=1, wnb=5, PrecFact=1, Prec2Fact=1, rec=20, src=taille(1;1)}
WSC
timeout -s KILL 1.5 "$build/player" slow.wsc 0.5 >out.log 2>err.log
grep -q "^script warning: .*slow.wsc line 2, object Tortue e: wnb=5 and rec=20" err.log ||
    fail "no warning on standard error: '$(cat err.log)'"
[ ! -s out.log ] || fail "standard output holds more than checksums: '$(cat out.log)'"
echo "ok"
