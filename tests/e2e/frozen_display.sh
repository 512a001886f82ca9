#!/usr/bin/env bash
# A frozen X server (stopped) holds the demo's frame loop in a display call: a quit signal ends
# the demo all the same, within about a second, with the quit status 3.
source "$(dirname "$0")/lib/xsession.sh"
start_x 800x600
start_demo
wait_window
# The frame loop runs once the quit watchdog's thread is there.
for _ in $(seq 300); do
    grep -qx "quit watchdog" /proc/"$DEMOPID"/task/*/comm 2>/dev/null && break
    kill -0 "$DEMOPID" 2>/dev/null || break
    sleep 0.1
done
grep -qx "quit watchdog" /proc/"$DEMOPID"/task/*/comm 2>/dev/null || { cat "$WORK/out.log"; fail "the frame loop did not start"; }
kill -STOP "$XPID"
sleep 0.5   # the next frame waits on the stopped server
start=$(date +%s%N)
kill -TERM "$DEMOPID"
for _ in $(seq 100); do kill -0 "$DEMOPID" 2>/dev/null || break; sleep 0.05; done
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
running=0
kill -0 "$DEMOPID" 2>/dev/null && running=1
kill -CONT "$XPID"
[ "$running" = 0 ] || { wait_exit 20; fail "SIGTERM under a stopped X server: still running after ${elapsed} ms (ended when it continued, status $STATUS)"; }
wait_exit 1
echo "the demo ended ${elapsed} ms after SIGTERM, status $STATUS"
[ "$STATUS" = 3 ] || { cat "$WORK/out.log"; fail "exit code $STATUS, expected 3"; }
[ "$elapsed" -lt 3000 ] || fail "took ${elapsed} ms to end"
echo "ok"
