#!/usr/bin/env bash
# Escape ends the demo with exit code 3; the window covers the screen with the 4:3 picture in it.
source "$(dirname "$0")/lib/xsession.sh"
start_x 1280x720
start_demo
wait_window
wait_frames
eval "$(xdotool getwindowgeometry --shell "$WID")"
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 720 ] || fail "window is ${WIDTH}x${HEIGHT}, not the screen"
import -window root "$WORK/shot.png" || fail "no screenshot"
# The 4:3 picture is 960x720, centred: columns 0-159 and 1120-1279 stay black.
for box in 160x720+0+0 160x720+1120+0; do
    mean=$(convert "$WORK/shot.png" -crop "$box" +repage -format '%[fx:maxima]' info:)
    [ "$mean" = 0 ] || fail "border $box is not black ($mean)"
done
# The bundled timeline draws from its first part on, inside the picture's frame band
# (rows 120 to 599 of the 4:3 picture).
bbox=$(convert "$WORK/shot.png" -format '%@' info: 2>/dev/null)
case "$bbox" in
    0x0*|1280x720+0+0|"") fail "the screen shows nothing (bounding box '$bbox')" ;;
    *) read -r w h x y <<<"$(echo "$bbox" | tr 'x+' '  ')"
       [ "$x" -ge 160 ] && [ $((x + w)) -le 1120 ] && [ "$y" -ge 120 ] && [ $((y + h)) -le 600 ] \
           || fail "drawing at $bbox leaves the frame's place" ;;
esac
[ -n "${SCREENSHOT_OUT:-}" ] && cp "$WORK/shot.png" "$SCREENSHOT_OUT"
xdotool key --window "$WID" Escape
wait_exit
[ "$STATUS" = 3 ] || { cat "$WORK/out.log"; fail "exit code $STATUS, expected 3"; }
echo "ok"
