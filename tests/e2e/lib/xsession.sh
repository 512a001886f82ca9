# Shared set-up for end-to-end tests: a virtual X display with a window manager, and the demo
# started in a scratch working folder. Source it; it defines start_x, start_demo, what the tests
# wait for (the window, the frames on screen, the demo's end) and signals_end_demo.
set -u
DEMO="$1"
BUILD="$2"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
WORK=$(new_work_folder "$BUILD") || fail "no scratch folder"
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

# plain_files: the demo reads plain files in the scratch folder, not the packed data: the test
# writes its own data/script.wsc; the loading image is the generated one.
plain_files() {
    rm -f "$WORK/data.wdt"
    mkdir -p "$WORK/data/gfx/fonds"
    cp "$BUILD/gen/data/gfx/fonds/mire.tga" "$WORK/data/gfx/fonds/" || fail "no loading image in $BUILD/gen"
}

# demo_ended: the demo started last is no longer running.
demo_ended() { ! kill -0 "$DEMOPID" 2>/dev/null; }
# or_ended COMMAND...: COMMAND succeeds, or there is no point waiting for it: the demo ended.
or_ended() { "$@" || demo_ended; }

# start_x WIDTHxHEIGHT: Xvfb on a free display number, evilwm on it; returns once the window
# manager manages the screen (a window mapped while it starts up can lose its focus request).
start_x() {
    exec 5> "$WORK/display"
    Xvfb -displayfd 5 -screen 0 "${1}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XPID=$!
    exec 5>&-
    wait_for "$WAIT_LIMIT" test -s "$WORK/display" || { cat "$WORK/xvfb.log"; fail "Xvfb did not start"; }
    export DISPLAY=":$(head -n1 "$WORK/display")"
    wait_for "$WAIT_LIMIT" xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb does not answer on $DISPLAY"
    evilwm -fn fixed >"$WORK/wm.log" 2>&1 &
    WMPID=$!
    # evilwm sets the desktops' count on the root window once it has taken the screen.
    wait_for "$WAIT_LIMIT" xdotool get_num_desktops >/dev/null 2>&1 || { cat "$WORK/wm.log"; fail "evilwm did not start"; }
}

# start_demo: runs the demo in the scratch folder with the stage's data next to it.
start_demo() {
    [ -d "$BUILD/stage" ] && cp -r "$BUILD/stage/." "$WORK/" 2>/dev/null
    (cd "$WORK" && exec env -u SDL_VIDEODRIVER "$DEMO" >"$WORK/out.log" 2>&1) &
    DEMOPID=$!
}

# window_found: sets WID to the demo's window (the one titled Quenmara), if it shows.
window_found() {
    WID=$(xdotool search --name '^Quenmara$' 2>/dev/null | head -n1)
    [ -n "$WID" ]
}

wait_window() {
    wait_for "$WAIT_LIMIT" or_ended window_found && window_found && return 0
    cat "$WORK/out.log"
    fail "no window titled Quenmara"
}

# screen_shows [COLOUR]: the screen holds a pixel of COLOUR, or any pixel but black.
screen_shows() {
    import -window root "$WORK/screen.png" 2>/dev/null || return 1
    local maxima
    if [ $# = 1 ]; then
        maxima=$(convert "$WORK/screen.png" -fill black +opaque "$1" -format '%[fx:maxima]' info: 2>/dev/null)
    else
        maxima=$(convert "$WORK/screen.png" -format '%[fx:maxima]' info: 2>/dev/null)
    fi
    [ -n "$maxima" ] && [ "$maxima" != 0 ]
}

# frames_shown: the screen shows the bundled timeline's frames: its first part draws a frame line
# of this colour, which the loading image does not hold.
frames_shown() { screen_shows "rgb(90,110,220)"; }

# wait_frames: waits until the demo's frames show (wait_window first).
wait_frames() {
    wait_for "$WAIT_LIMIT" or_ended frames_shown && frames_shown && return 0
    cat "$WORK/out.log"
    fail "the demo's frames never showed"
}

# wait_exit [SECONDS]: waits for the demo (WAIT_LIMIT seconds unless told) and sets STATUS to its
# exit code.
wait_exit() {
    wait_for "${1:-$WAIT_LIMIT}" demo_ended || fail "the demo did not end"
    wait "$DEMOPID"
    STATUS=$?
    DEMOPID=""
}

# term_when COMMAND...: waits until COMMAND succeeds or the demo ends, then sends the demo SIGTERM
# and waits for its end, setting STATUS.
term_when() {
    wait_for "$WAIT_LIMIT" or_ended "$@"
    kill -TERM "$DEMOPID" 2>/dev/null
    wait_exit
}

# signals_end_demo READY [STDERR]: for SIGTERM, SIGINT and SIGHUP (a closed terminal) in turn,
# starts the demo in the scratch folder under the dummy drivers, sends it the signal once the
# command READY succeeds and expects exit code 3. Its output goes to out.log, its standard error to
# STDERR instead when given.
signals_end_demo() {
    local ready="$1"
    for sig in TERM INT HUP; do
        : >"$WORK/out.log"
        (cd "$WORK" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$DEMO" \
            >>"$WORK/out.log" 2>>"${2:-$WORK/out.log}") &
        DEMOPID=$!
        wait_for "$WAIT_LIMIT" or_ended "$ready"
        demo_ended && { cat "$WORK/out.log"; fail "the demo ended by itself"; }
        "$ready" || fail "SIG$sig: the demo never got where the signal is sent ($ready)"
        kill -"$sig" "$DEMOPID"
        wait_exit
        [ "$STATUS" = 3 ] || { cat "$WORK/out.log"; fail "SIG$sig: exit code $STATUS, expected 3"; }
    done
}
