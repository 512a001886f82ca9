#!/usr/bin/env bash
# The X server going away under the running demo is a fatal error like any other: one line says
# so, and the exit code is 255 (not Xlib's own lines and 1).
source "$(dirname "$0")/lib/xsession.sh"
start_x 800x600
start_demo
wait_window
wait_frames
kill -9 "$XPID"
wait "$XPID" 2>/dev/null
XPID=""
wait_exit
[ "$STATUS" = 255 ] || { cat "$WORK/out.log"; fail "display lost: exit code $STATUS, expected 255"; }
grep -qx "BaD TriiP!!: the connection to the X display :[0-9]* was lost" "$WORK/out.log" ||
    { cat "$WORK/out.log"; fail "display lost: not the one fatal line"; }
[ "$(grep -vc "^No sound device" "$WORK/out.log")" = 1 ] || { cat "$WORK/out.log"; fail "display lost: more than one line"; }
echo "ok"
