#!/usr/bin/env bash
# With the staged music playing, the music keys move through it (F3 pressed past the end of the
# song, F2 past its start) and Escape still ends the demo cleanly with exit code 3.
source "$(dirname "$0")/lib/xsession.sh"
[ -f "$BUILD/stage/finalqnm.xm" ] || fail "no staged music module"
start_x 1024x768
(cd "$WORK" && cp -r "$BUILD/stage/." . && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$DEMO" >"$WORK/out.log" 2>&1) &
DEMOPID=$!
wait_window
wait_frames
for keys in "F4" "F5" "F2" "F3" "--repeat 40 --delay 5 F3" "--repeat 40 --delay 5 F2" "F4" "F3"; do
    # shellcheck disable=SC2086
    xdotool key --window "$WID" $keys
    sleep 0.2   # a pace between the keys, not a wait: Escape's exit code below is the check
    kill -0 "$DEMOPID" 2>/dev/null || { cat "$WORK/out.log"; fail "the demo ended after $keys"; }
done
xdotool key --window "$WID" Escape
wait_exit
[ "$STATUS" = 3 ] || { cat "$WORK/out.log"; fail "exit code $STATUS, expected 3"; }
echo "ok"
