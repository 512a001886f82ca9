# A sound server of the caller's own: PulseAudio with a null sink (named check, its monitor the
# default source), its socket, cookie and state in a private runtime folder, so no other
# program's sound is touched. Source it; it defines start_pulse and stop_pulse and exports the
# variables that point the clients (the demo, pactl, parec) at it.
#
#   start_pulse FOLDER   starts the server (again, after stop_pulse or a kill) in FOLDER, sets PAPID
#   stop_pulse           ends it
PAPID=""
start_pulse() {
    local run=$1
    export XDG_RUNTIME_DIR=$run PULSE_RUNTIME_PATH=$run/pulse HOME=$run PULSE_SERVER=unix:$run/pulse/native
    unset PULSE_SINK PULSE_SOURCE
    pulseaudio --daemonize=no --exit-idle-time=-1 -n --log-target=file:"$run/pulse.log" \
        --load="module-native-protocol-unix" --load="module-null-sink sink_name=check" &
    PAPID=$!
    for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
    pactl info >/dev/null 2>&1 || { echo "the sound server did not start:"; cat "$run/pulse.log"; return 1; }
    pactl set-default-sink check
    pactl set-default-source check.monitor
}
stop_pulse() {
    [ -n "$PAPID" ] || return 0
    kill -CONT "$PAPID" 2>/dev/null
    kill "$PAPID" 2>/dev/null && wait "$PAPID" 2>/dev/null
    PAPID=""
}
