#!/usr/bin/env bash
# Closing the window through the window manager ends the demo like Escape: exit code 3.
source "$(dirname "$0")/lib/xsession.sh"
start_x 1024x768
start_demo
wait_window
wait_frames
# evilwm closes the focused window (WM_DELETE_WINDOW) on Ctrl+Alt+Escape.
xdotool mousemove 512 384
xdotool windowfocus --sync "$WID" 2>/dev/null
xdotool key ctrl+alt+Escape
wait_exit
[ "$STATUS" = 3 ] || { cat "$WORK/out.log"; fail "exit code $STATUS, expected 3"; }
echo "ok"
