#!/usr/bin/env bash
# The mouse-driven numbers follow the pointer wherever it is, also before it first moves: with
# the pointer resting at the screen's centre, a rectangle from (mousex, mousey) to the frame's
# corner covers only the frame's lower right quarter, never the whole frame from (0, 0).
source "$(dirname "$0")/lib/xsession.sh"
start_x 1024x768
# A script of our own, packed with the loading image the generator made.
mkdir -p "$WORK/script"
cat >"$WORK/script/script.wsc" <<'WSC'
partie(time(0))
[time(0)|time(1000)] setcolor fond { color=rgb(0;0;0)}
[time(0)|time(1000)] Line coin { Mode=3, X1=mousex, Y1=mousey, X2=511, Y2=255, Color=rgb(200;100;50)}
WSC
"$BUILD/packer" "$WORK/data.wdt" "$WORK/script" "$BUILD/gen/data" >/dev/null || fail "packing failed"
xdotool mousemove 512 384
(cd "$WORK" && exec env -u SDL_VIDEODRIVER CI=1 SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$DEMO" >"$WORK/out.log" 2>&1) &
DEMOPID=$!
wait_window
# On the 1024x768 screen frame pixel (x, y) shows at (2x, 128 + 2y); the pointer at (512, 384)
# is display-mode pixel (256, 192), frame pixel (256, 192) too (the frame's rows start at 64,
# the numbers count from the display's top).
pixel() { convert "$WORK/shot.png" -format "%[pixel:p{$1,$2}]" info: 2>/dev/null; }
drawn() { import -window root "$WORK/shot.png" 2>/dev/null && [ "$(pixel 800 588)" = "srgb(200,100,50)" ]; }
wait_for "$WAIT_LIMIT" or_ended drawn
drawn || { cat "$WORK/out.log"; fail "the rectangle never showed at frame pixel (400, 230)"; }
outside=$(pixel 200 328)
[ "$outside" = "srgb(0,0,0)" ] || fail "frame pixel (100, 100) is $outside: the pointer was taken at (0, 0)"
xdotool key Escape
wait_exit
[ "$STATUS" = 3 ] || fail "exit code $STATUS, expected 3"
echo "ok"
