#!/bin/bash
# The frame scan finds what it is built to find, in a script made for it: a lit square with a
# one-pixel hole (a speck) and a one-pixel black line across it (a seam), then at 1 s a white
# frame (a jump), and writes the frame asked for as a PNG that reads back as the frame.
# Arguments: the quenmara executable (unused), the build folder.
. "$(dirname "$0")/lib/scratch.sh"

cat > scan.wsc <<'WSC'
partie(time(0))
[time(0)|time(3)] Line fond { Mode=3, X1=0, Y1=0, X2=511, Y2=255, Color=rgb(0;0;0)}
[time(0)|time(3)] Line carre { Mode=3, X1=100, Y1=50, X2=199, Y2=149, Color=rgb(200;200;200)}
[time(0)|time(3)] Line trou { Mode=3, X1=150, Y1=100, X2=150, Y2=100, Color=rgb(0;0;0)}
[time(0)|time(3)] Line fente { Mode=0, X1=110, Y1=70, X2=189, Y2=70, Color=rgb(0;0;0)}
[time(1)|time(3)] Line flash { Mode=3, X1=0, Y1=0, X2=511, Y2=255, Color=rgb(255;255;255)}
WSC

out=$("$build/framescan" scan.wsc --from 0.5 --to 1.5 --frames --shot 0.5 f.png 2>&1) || fail "framescan: $out"
line=$(echo "$out" | awk '$1 == "0.500"')
[ -n "$line" ] || fail "no line for 0.500 in: $out"
read -r _ _ change specks seams srows _ <<< "$line"
[ "$specks" = 1 ] || fail "one speck expected at 0.5 s: $line"
[ "$seams" -ge 79 ] || fail "the speck and the seam expected at 0.5 s: $line"
[ "$srows" = 1 ] || fail "one seam row expected at 0.5 s: $line"
# The flash object starts a second into its part, whose first frame is the one after 0.
jumps=$(echo "$out" | awk '/JUMP/ { print $1 }')
[ "$jumps" = 1.033 ] || fail "one jump expected, at 1.033: '$jumps'"
echo "$out" | grep -A1 '^Frames changing' | grep -q '1.033  change 239' || fail "the jump is not listed: $out"
[ -f f.png ] || fail "f.png was not written"
lit=$(convert f.png -format "%[fx:int(mean*512*256*255/3+0.5)]" info:)
[ -n "$lit" ] || fail "f.png does not read back"
px=$(convert f.png -format "%[pixel:p{150,100}] %[pixel:p{150,101}]" info:)
case "$px" in
    *"rgb(0,0,0)"*"rgb(200,200,200)"* | *"black"*"rgb(200,200,200)"*) ;;
    *) fail "f.png holds $px at the hole and below it" ;;
esac
echo "ok: the speck, the seam and the jump are found, and the frame is written"
