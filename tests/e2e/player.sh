#!/bin/bash
# The headless player shows what the demo shows: a frame asked for alone is the same frame as
# when it is asked for after others, on the 60-a-second grid or off it, and a part's first
# seconds are drawn, not black. Run from a folder without data, it plays against the build's
# staged data, whose List.txt then holds one run's records, however many runs there were. A
# script that ends with a fatal error still gets the checksums of the frames taken before it.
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
# 13.121 s is off the grid, just after the second part begins: its frame is played apart, so the
# part still begins on the grid (at 13.117 s, where its song position comes) and the frames after
# it are unchanged.
off=$("$build/player" "|script.wsc" 13.121 20 2>&1) || fail "player: $off"
[ "$(echo "$off" | sed -n 2p)" = "$alone" ] || fail "20 s alone gives '$alone', after 13.121 s '$off'"
[ "$(echo "$off" | wc -l)" = 2 ] || fail "two frames asked for, printed: '$off'"

cp "$build/stage/List.txt" first.txt || fail "no List.txt in the staged folder"
[ -s first.txt ] || fail "List.txt is empty"
"$build/player" "|script.wsc" 0 >/dev/null 2>&1 || fail "player at 0 s"
cmp -s first.txt "$build/stage/List.txt" || fail "List.txt grew from one run to the next"

# A blur of a negative radius from 1 s of the part on: "nbpt=0". Asked for in any order, the
# frames before it are printed; the one after it is not.
printf 'partie(time(0))\n[time(0)|time(1000)] Surface32 img { val=taille(64;64)}\n[time(1)|time(1000)] Layer b { Mode=8, x=0, y=0, Source=img, NbPoint=equ(1 neg), SpriteColor=rgb(0;0;0)}\n' >bad.wsc
CI=1 "$build/player" bad.wsc 0.5 3 0.25 >bad.out 2>bad.err
status=$?
[ "$status" = 255 ] || fail "a fatal error: exit code $status, expected 255"
grep -q "^BaD TriiP!!: nbpt=0" bad.err || fail "no fatal message: $(cat bad.err)"
[ "$(awk '{print $1}' bad.out | tr '\n' ' ')" = "0.5 0.25 " ] || fail "printed before the fatal error: '$(cat bad.out)'"
echo "ok: frames asked for alone or in a list, on the grid or off it, agree and are drawn; List.txt holds one run; a fatal error keeps the checksums taken"
