# Shared set-up for end-to-end tests: a virtual X display with a window manager, and the demo
# started in a scratch working folder. Source it; it defines start_x, start_demo, wait_exit.
set -u
DEMO="$1"
BUILD="$2"
WORK=$(mktemp -d)
# The demo reads its script and images from the packed data file.
cp "$BUILD/stage/data.wdt" "$WORK/" 2>/dev/null
XPID=""
WMPID=""
DEMOPID=""

cleanup() {
    [ -n "$DEMOPID" ] && kill -9 "$DEMOPID" 2>/dev/null
    [ -n "$WMPID" ] && kill "$WMPID" 2>/dev/null
    [ -n "$XPID" ] && kill "$XPID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; exit 1; }

# start_x WIDTHxHEIGHT: Xvfb on a free display number, evilwm on it.
start_x() {
    exec 5> "$WORK/display"
    Xvfb -displayfd 5 -screen 0 "${1}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XPID=$!
    for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
    [ -s "$WORK/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$WORK/display")"
    evilwm -fn fixed >"$WORK/wm.log" 2>&1 &
    WMPID=$!
    sleep 0.5
}

# start_demo: runs the demo in the scratch folder with the stage's data next to it.
start_demo() {
    [ -d "$BUILD/stage" ] && cp -r "$BUILD/stage/." "$WORK/" 2>/dev/null
    (cd "$WORK" && exec env -u SDL_VIDEODRIVER "$DEMO" >"$WORK/out.log" 2>&1) &
    DEMOPID=$!
}

wait_window() {
    for _ in $(seq 100); do
        WID=$(xdotool search --name '^Quenmara$' 2>/dev/null | head -n1)
        [ -n "$WID" ] && return 0
        sleep 0.1
    done
    cat "$WORK/out.log"
    fail "no window titled Quenmara"
}

# wait_exit SECONDS: waits for the demo and sets STATUS to its exit code.
wait_exit() {
    for _ in $(seq $(( $1 * 10 ))); do
        kill -0 "$DEMOPID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$DEMOPID" 2>/dev/null && fail "the demo did not end"
    wait "$DEMOPID"
    STATUS=$?
    DEMOPID=""
}

# term_when COMMAND...: waits until COMMAND succeeds (10 s at most) or the demo ends, then sends
# the demo SIGTERM and waits for its end, setting STATUS.
term_when() {
    for _ in $(seq 100); do
        "$@" && break
        kill -0 "$DEMOPID" 2>/dev/null || break
        sleep 0.1
    done
    kill -TERM "$DEMOPID" 2>/dev/null
    wait_exit 10
}

# signals_end_demo [STDERR]: for SIGTERM, SIGINT and SIGHUP (a closed terminal) in turn, starts the
# demo in the scratch folder under the dummy drivers, sends it the signal after 1.5 s and expects
# exit code 3 within 10 s. Its output goes to out.log, its standard error to STDERR instead when
# given.
signals_end_demo() {
    for sig in TERM INT HUP; do
        : >"$WORK/out.log"
        (cd "$WORK" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$DEMO" \
            >>"$WORK/out.log" 2>>"${1:-$WORK/out.log}") &
        DEMOPID=$!
        sleep 1.5
        kill -0 "$DEMOPID" 2>/dev/null || { cat "$WORK/out.log"; fail "the demo ended by itself"; }
        kill -"$sig" "$DEMOPID"
        wait_exit 10
        [ "$STATUS" = 3 ] || { cat "$WORK/out.log"; fail "SIG$sig: exit code $STATUS, expected 3"; }
    done
}
