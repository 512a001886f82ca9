#!/usr/bin/env bash
# Sound check under load: plays the staged music through a sound server of its own (PulseAudio
# with a null sink, in a private runtime folder, so no other program's sound is touched) while
# BUSY loops keep the processors busy, records the sink, and prints the gaps of silence heard
# (see main.cpp).
#
#   soundcheck.sh BUILD [SECONDS] [BUSY] [player|demo]
#
# SECONDS: length of the play (60). BUSY: busy loops beside it (0; 8 keeps 8 cores busy).
# player (the default): BUILD/soundcheck plays the music through the demo's player, polled by a
# loop as busy as the demo's, and also prints how long after a row change is reported it is
# heard, and then how long after a music key's jump is reported it is heard. demo: the demo itself plays, drawing its frames on a virtual display (Xvfb), and the
# recording's gaps are counted.
# Needs pulseaudio and pulseaudio-utils (apt-get install pulseaudio pulseaudio-utils), and for
# the demo the end-to-end tests' packages (xvfb, evilwm, xdotool). Not a test: its numbers depend
# on the machine and on what else runs.
set -u
[ $# -ge 1 ] && [ $# -le 4 ] || { echo "usage: $0 BUILD [SECONDS] [BUSY] [player|demo]" >&2; exit 2; }
BUILD=$(cd "$1" && pwd) SECONDS_TOTAL=${2:-60} BUSY=${3:-0} MODE=${4:-player}
case $MODE in player|demo) ;; *) echo "usage: $0 BUILD [SECONDS] [BUSY] [player|demo]" >&2; exit 2 ;; esac
for tool in pulseaudio pactl parec; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install pulseaudio pulseaudio-utils" >&2; exit 2; }
done

if [ "$MODE" = demo ]; then
    # The end-to-end tests' display and demo start (start_x, start_demo; its own clean-up).
    source "$(dirname "$0")/../../tests/e2e/lib/xsession.sh" "$BUILD/quenmara" "$BUILD"
else
    cleanup() { :; }
fi
source "$(dirname "$0")/../../tests/e2e/lib/pulse.sh"
RUN=$(mktemp -d)
BUSYPIDS=()
soundcheck_cleanup() {
    [ -n "${RECPID:-}" ] && kill "$RECPID" 2>/dev/null
    for pid in "${BUSYPIDS[@]}"; do kill "$pid" 2>/dev/null; done
    cleanup
    stop_pulse
    rm -rf "$RUN"
}
trap soundcheck_cleanup EXIT

# The server of this check only: its socket, cookie and state live in RUN.
start_pulse "$RUN" || exit 1

for _ in $(seq "$BUSY"); do
    ( while :; do :; done ) &
    BUSYPIDS+=($!)
done
echo "soundcheck ($MODE): ${SECONDS_TOTAL}s, $BUSY busy loop(s), load $(cut -d' ' -f1-3 /proc/loadavg)"
export SDL_AUDIODRIVER=pulseaudio
if [ "$MODE" = player ]; then
    (cd "$BUILD/stage" && "$BUILD/soundcheck" --seconds "$SECONDS_TOTAL")
    status=$?
else
    parec --raw --format=s16le --rate=44100 --channels=2 > "$RUN/demo.raw" &
    RECPID=$!
    start_x 1024x768
    start_demo
    sleep "$SECONDS_TOTAL"
    kill -0 "$DEMOPID" 2>/dev/null || { cat "$WORK/out.log"; fail "the demo ended by itself"; }
    kill "$RECPID"
    wait "$RECPID" 2>/dev/null
    RECPID=""
    (cd "$BUILD/stage" && "$BUILD/soundcheck" --recording "$RUN/demo.raw")
    status=$?
fi
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status
