#!/usr/bin/env bash
# Escape acts from the moment a window of the demo shows: pressed as soon as one is seen (while
# the demo still loads), it ends the demo with exit code 3. A window that another replaced
# shortly after would lose it, and the demo would play on.
source "$(dirname "$0")/lib/xsession.sh"
start_x 1024x768
start_demo
for _ in $(seq 500); do
    WID=$(xdotool search --onlyvisible --name '^Quenmara$' 2>/dev/null | head -n1)
    [ -n "$WID" ] && break
    sleep 0.01
done
[ -n "$WID" ] || { cat "$WORK/out.log"; fail "no window titled Quenmara within 5 s"; }
xdotool key --window "$WID" Escape
wait_exit 10
[ "$STATUS" = 3 ] || { cat "$WORK/out.log"; fail "exit code $STATUS, expected 3"; }
echo "ok"
