#!/usr/bin/env bash
# The demo plays through a sound server of the test's own (PulseAudio, a null sink) and keeps
# playing whatever the server does: stopped for three seconds, it goes on; killed, the demo says
# once that the device was lost and plays on silently; started again, the demo opens its device
# again (its stream is back on the server); frozen at the demo's start, the demo does not wait
# for it past a short limit, says so, and takes the device when the server goes on. Escape still
# ends it with exit code 3.
source "$(dirname "$0")/lib/xsession.sh"
source "$(dirname "$0")/lib/pulse.sh"
for tool in pulseaudio pactl; do
    command -v "$tool" >/dev/null || fail "$tool is missing: make setup installs it"
done
[ -f "$BUILD/stage/finalqnm.xm" ] || fail "no staged music module"
PULSE_RUN=$(mktemp -d)
trap 'stop_pulse; cleanup; rm -rf "$PULSE_RUN"' EXIT
export SDL_AUDIODRIVER=pulseaudio

# until SECONDS COMMAND...: waits until COMMAND succeeds, failing when the demo ends first.
until_true() {
    local limit=$1
    shift
    for _ in $(seq $((limit * 10))); do
        "$@" && return 0
        kill -0 "$DEMOPID" 2>/dev/null || { cat "$WORK/out.log"; fail "the demo ended"; }
        sleep 0.1
    done
    return 1
}
streams() { [ "$(pactl list short sink-inputs 2>/dev/null | wc -l)" -ge 1 ]; }
said() { [ "$(grep -c "^$1" "$WORK/out.log")" -ge "${2:-1}" ]; }
LOST="The sound device was lost: the music plays silently until it answers again"
BACK="The sound device answers: the music plays on it"
LATE="The sound device does not answer: the music plays silently until it does"

start_pulse "$PULSE_RUN" || fail "the sound server did not start"
start_x 1024x768
start_demo
until_true 60 streams || { cat "$WORK/out.log"; fail "the demo's stream never reached the sound server"; }

# Stopped for three seconds: nothing said, the stream stays.
kill -STOP "$PAPID"
sleep 3
kill -CONT "$PAPID"
sleep 1
kill -0 "$DEMOPID" 2>/dev/null || { cat "$WORK/out.log"; fail "the demo ended after the server's stop"; }
said "The sound device" && { cat "$WORK/out.log"; fail "a stop of the server was taken for a loss"; }
streams || fail "the stream is gone after the server's stop"

# Killed: one line; started again: the device opens again and its stream is back.
{ kill -KILL "$PAPID"; wait "$PAPID"; } 2>/dev/null
PAPID=""
until_true 10 said "$LOST" || { cat "$WORK/out.log"; fail "the loss of the device was not said"; }
sleep 1
start_pulse "$PULSE_RUN" || fail "the sound server did not start again"
until_true 20 said "$BACK" || { cat "$WORK/out.log"; fail "the device was not opened again"; }
until_true 10 streams || fail "the demo's stream is not back on the server"
[ "$(grep -c "^$LOST" "$WORK/out.log")" = 1 ] || { cat "$WORK/out.log"; fail "the loss was said more than once"; }
kill -TERM "$DEMOPID"
wait_exit 10
[ "$STATUS" = 3 ] || { cat "$WORK/out.log"; fail "exit code $STATUS, expected 3"; }

# Frozen at the start: the demo does not wait for it; the server goes on, the device opens.
kill -STOP "$PAPID"
start_demo
until_true 60 said "$LATE" || { kill -CONT "$PAPID"; cat "$WORK/out.log"; fail "the demo waited for a frozen server"; }
kill -CONT "$PAPID"
until_true 20 said "$BACK" || { cat "$WORK/out.log"; fail "the device was not taken once the server went on"; }
until_true 10 streams || fail "the demo's stream did not reach the server"
wait_window
xdotool key --window "$WID" Escape
wait_exit 10
[ "$STATUS" = 3 ] || { cat "$WORK/out.log"; fail "exit code $STATUS, expected 3"; }
echo "ok"
