#!/bin/bash
# F1 in the running demo writes grab.tga (the frame just shown, 24 bits: 18 + 512*256*3 bytes);
# Escape then ends it with exit code 3. Where grab.tga cannot be written (a folder of that name),
# F1 costs the screenshot only: one line says so and the demo plays on.
# Arguments: the quenmara executable, the build folder.
set -u
exe=$(readlink -f "$1")
build=$(readlink -f "$2")
source "$(dirname "$0")/lib/common.sh"
work=$(new_work_folder "$build") || fail "no scratch folder"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and writes it to the given descriptor.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
wait_for "$WAIT_LIMIT" test -s "$work/display" || fail "Xvfb did not start"
display=:$(head -n1 "$work/display")
wait_for "$WAIT_LIMIT" env DISPLAY="$display" xdotool getdisplaygeometry >/dev/null 2>&1 ||
    { cat "$work/xvfb.log"; fail "Xvfb does not answer on $display"; }
DISPLAY=$display evilwm -fn fixed >"$work/wm.log" 2>&1 &
pids+=($!)
# Start the demo only once the window manager manages the screen (it sets the desktops' count
# then): a window mapped while it starts up can lose its focus request.
wait_for "$WAIT_LIMIT" env DISPLAY="$display" xdotool get_num_desktops >/dev/null 2>&1 ||
    { cat "$work/wm.log"; fail "evilwm did not start on $display"; }

pixel() { convert "$1" -auto-orient -format "%[pixel:p{$2,$3}]" info: 2>/dev/null; }

# start_demo_and_press_f1 FOLDER: runs the demo there with the staged data, waits for its window and for the
# timeline to draw (F1 saves the next frame drawn; the first frame after loading only starts the
# first part, and is still black), then presses F1.
start_demo_and_press_f1() {
    cp "$build/stage/data.wdt" "$1/" 2>/dev/null
    cd "$1" || exit 1
    # Under the sanitizers, the X and D-Bus libraries' own leaks would change the exit code.
    DISPLAY=$display CI=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$exe" >demo.log 2>&1 &
    demo=$!
    wait_for "$WAIT_LIMIT" demo_window_or_end || { cat demo.log; fail "no window titled Quenmara"; }
    wait_for "$WAIT_LIMIT" drawn_or_end || { cat demo.log; fail "the timeline's first part never showed"; }
    demo_ended && { cat demo.log; fail "the demo ended before F1"; }
    DISPLAY=$display xdotool key F1
}
demo_ended() { ! kill -0 "$demo" 2>/dev/null; }
demo_window_or_end() { DISPLAY=$display xdotool search --name Quenmara >/dev/null 2>&1 || demo_ended; }
drawn_or_end() {
    { DISPLAY=$display import -window root shot.png 2>/dev/null &&
        [ "$(pixel shot.png 200 136)" = "srgb(90,110,220)" ]; } || demo_ended
}

# end_on_escape: presses Escape and expects the demo to end with exit code 3.
end_on_escape() {
    DISPLAY=$display xdotool key Escape
    if ! wait_for "$WAIT_LIMIT" demo_ended; then
        echo "FAIL: the demo did not end after Escape"
        kill "$demo"
        exit 1
    fi
    wait "$demo"
    code=$?
    if [ "$code" -ne 3 ]; then
        echo "FAIL: exit code $code, expected 3"
        cat demo.log
        exit 1
    fi
}

start_demo_and_press_f1 "$work"
# grab.tga is written under a temporary name and renamed: once there, it is whole.
wait_for "$WAIT_LIMIT" test -f grab.tga
DISPLAY=$display import -window root shot.png
end_on_escape
size=$(stat -c %s grab.tga 2>/dev/null || echo 0)
if [ "$size" -ne 393234 ]; then
    echo "FAIL: grab.tga is $size bytes, expected 393234"
    cat demo.log
    exit 1
fi
header=$(od -An -tx1 -j12 -N6 grab.tga | tr -d ' \n')
if [ "$header" != "000200011800" ]; then
    echo "FAIL: grab.tga header bytes 12-17 are $header"
    exit 1
fi
# The grab holds the frame that was shown: the timeline's first part draws a still frame line
# (rgb 90,110,220) four pixels inside the frame's edges. On the 1024x768 screen the 4:3 picture
# fills the screen at twice the mode's size, so frame pixel (x, y) shows at (2x, 128 + 2y).
for xy in "100 4" "4 100" "300 252" "508 200"; do
    set -- $xy
    want="srgb(90,110,220)"
    got=$(pixel grab.tga "$1" "$2")
    [ "$got" = "$want" ] || { echo "FAIL: grab.tga pixel ($1,$2) is $got, expected $want"; exit 1; }
    shown=$(pixel shot.png $((2 * $1)) $((128 + 2 * $2)))
    [ "$shown" = "$got" ] || { echo "FAIL: grab.tga pixel ($1,$2) $got, the screen showed $shown"; exit 1; }
done

# grab.tga is a folder: the demo says so in one line, plays on, and ends on Escape as usual.
mkdir -p "$work/blocked/grab.tga"
start_demo_and_press_f1 "$work/blocked"
said_or_end() { grep -q "grab.tga" demo.log || demo_ended; }
wait_for "$WAIT_LIMIT" said_or_end
demo_ended && { echo "FAIL: the demo ended after F1 with grab.tga a folder"; cat demo.log; exit 1; }
end_on_escape
said=$(grep -c "^sauvegarde du Fichier TGA impossible : grab.tga: Is a directory$" demo.log)
[ "$said" = 1 ] || { echo "FAIL: not one line saying the screenshot failed"; cat demo.log; exit 1; }
echo "ok: exit 3, grab.tga 393234 bytes holding the frame shown; with grab.tga a folder, one line and the demo plays on"
