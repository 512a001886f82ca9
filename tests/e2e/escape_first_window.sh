#!/usr/bin/env bash
# The keys act from the moment a window of the demo shows: pressed as soon as one is seen (while
# the demo still loads), Escape ends the demo with exit code 3, so does a close, and F1 saves the
# first frame shown. A window replaced by another shortly after would lose them.
source "$(dirname "$0")/lib/xsession.sh"
start_x 1024x768

# first_window: starts the demo and sets WID as soon as its window shows, looked for often.
first_window() {
    rm -f "$WORK/grab.tga"
    start_demo
    WID=""
    local end=$((SECONDS + WAIT_LIMIT))
    while [ "$SECONDS" -lt "$end" ] && ! demo_ended; do
        WID=$(xdotool search --onlyvisible --name '^Quenmara$' 2>/dev/null | head -n1)
        [ -n "$WID" ] && return 0
        sleep 0.01
    done
    cat "$WORK/out.log"
    fail "no window titled Quenmara"
}

expect_quit() {
    wait_exit
    [ "$STATUS" = 3 ] || { cat "$WORK/out.log"; fail "$1: exit code $STATUS, expected 3"; }
}

first_window
xdotool key --window "$WID" Escape
expect_quit "Escape"

# evilwm closes the focused window (WM_DELETE_WINDOW) on Ctrl+Alt+Escape.
first_window
xdotool mousemove 512 384
timeout "$WAIT_LIMIT" xdotool windowfocus --sync "$WID" 2>/dev/null
xdotool key ctrl+alt+Escape
expect_quit "a close"

first_window
xdotool key --window "$WID" F1
wait_for "$WAIT_LIMIT" or_ended test -s "$WORK/grab.tga"
[ -s "$WORK/grab.tga" ] || { cat "$WORK/out.log"; fail "F1 at the first window saved no grab.tga"; }
xdotool key --window "$WID" Escape
expect_quit "Escape after F1"
echo "ok"
