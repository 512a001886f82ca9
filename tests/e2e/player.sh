#!/bin/bash
# The headless player shows what the demo shows: a frame asked for alone is the same frame as
# when it is asked for after others, and a part's first seconds are drawn, not black. Run from
# a folder without data, it plays against the build's staged data.
# Arguments: the quenmara executable (unused), the build folder.
. "$(dirname "$0")/lib/scratch.sh"

both=$("$build/player" "|script.wsc" --tga f 13.5 20 2>&1) || fail "player: $both"
alone=$("$build/player" "|script.wsc" 20 2>&1) || fail "player: $alone"
[ "$(echo "$both" | sed -n 2p)" = "$alone" ] || fail "20 s alone gives '$alone', after 13.5 s '$both'"
for f in f0.tga f1.tga; do
    [ -f "$f" ] || fail "$f was not written"
    mean=$(convert "$f" -format "%[fx:int(mean*1000)]" info:)
    [ "$mean" -gt 20 ] || fail "$f is (nearly) black: mean level $mean/1000"
done
echo "ok: frames asked for alone or in a list agree, and are drawn"
