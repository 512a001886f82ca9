#!/usr/bin/env bash
# A display that accepts the connection and never answers (a hung X server): the demo gives up
# after a few seconds with the no-display line, naming the display that does not answer, and its
# status, instead of waiting for ever; and shows no box there, which would wait on it too.
# The fake display is a Unix socket at /tmp/.X11-unix/X<N> that accepts and never replies, with
# the lock file an X server keeps, so that no X server started meanwhile takes the number.
source "$(dirname "$0")/lib/xsession.sh"
[ -d "$BUILD/stage" ] && cp -r "$BUILD/stage/." "$WORK/"
SERVERPID=""
LOCK=""
SOCKET=""
end_fake() {
    [ -n "$SERVERPID" ] && kill "$SERVERPID" 2>/dev/null
    [ -n "$SOCKET" ] && rm -f "$SOCKET"
    [ -n "$LOCK" ] && rm -f "$LOCK"
    cleanup
}
trap end_fake EXIT
mkdir -p /tmp/.X11-unix 2>/dev/null
for n in $(seq 170 230); do
    [ -e "/tmp/.X11-unix/X$n" ] && continue
    if (set -o noclobber; printf '%10d\n' $$ >"/tmp/.X$n-lock") 2>/dev/null; then
        LOCK="/tmp/.X$n-lock"
        SOCKET="/tmp/.X11-unix/X$n"
        break
    fi
done
[ -n "$LOCK" ] || fail "no free display number"
python3 -c '
import os, socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1])
s.listen(16)
open(sys.argv[2], "w").close()
held = []
while True:
    held.append(s.accept()[0])   # accepted, never answered
' "$SOCKET" "$WORK/listening" &
SERVERPID=$!
for _ in $(seq 100); do [ -e "$WORK/listening" ] && break; sleep 0.1; done
[ -e "$WORK/listening" ] || fail "the fake display did not start"

start=$(date +%s%N)
(cd "$WORK" && exec env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u CI DISPLAY=":$n" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    timeout 60 "$DEMO" >"$WORK/out.log" 2>"$WORK/err.log")
STATUS=$?
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
echo "the demo ended after ${elapsed} ms with status $STATUS"
[ "$STATUS" != 124 ] || fail "still waiting on the silent display after 60 s"
[ "$STATUS" = 255 ] || { cat "$WORK/err.log"; fail "exit code $STATUS, expected 255"; }
want="BaD TriiP!!: DirectX initialization failed: no display found (the display at DISPLAY=:$n accepts a"
want="$want connection but does not answer within 5 s): run it from a desktop session, or set SDL_VIDEODRIVER=dummy"
want="$want for a headless run"
[ "$(cat "$WORK/err.log")" = "$want" ] || { cat "$WORK/err.log"; fail "not the one line: $want"; }
[ -s "$WORK/out.log" ] && { cat "$WORK/out.log"; fail "something was printed on standard output"; }
[ "$elapsed" -lt 20000 ] || fail "took ${elapsed} ms to give up"
echo "ok"
