#!/usr/bin/env bash
# Soak: plays the demo (BUILD/quenmara with the staged data and music) for SECONDS under SDL's
# dummy video and audio drivers, samples its resident size every few seconds, then ends it with
# SIGTERM. Fails when the resident size grows after the first pass through every part, when the
# demo ends any way but by that signal (exit code 3), or when the soak cannot judge: SECONDS too
# short for a sample after the first pass.
#
#   soak.sh BUILD SECONDS
#
# The first pass ends SOAK_MARGIN script seconds (30) after the last part has started, as the
# headless soak (BUILD/soak --first-pass) finds it: it plays the staged script as the demo does,
# its parts starting on their song positions or times; turned into wall seconds from the demo's
# start (the margin, about 31 wall seconds, covers the few seconds of loading). SOAK_FIRST_PASS
# gives those wall seconds instead. SOAK_SAMPLE: seconds between samples (5). SOAK_SLACK_KB:
# growth allowed (1024, for the audio thread's buffers).
set -u
[ $# -eq 2 ] || { echo "usage: $0 BUILD SECONDS" >&2; exit 2; }
BUILD=$(cd "$1" && pwd) SECONDS_TOTAL=$2
SRC=$(cd "$(dirname "$0")/../.." && pwd)
SAMPLE=${SOAK_SAMPLE:-5} MARGIN=${SOAK_MARGIN:-30} SLACK=${SOAK_SLACK_KB:-1024}

# Script seconds per wall second, as the demo turns its timer into script time.
factor=$(sed -nE 's/.*kTimeFactor = ([0-9.]+).*/\1/p' "$SRC/src/demo/demo.h")
if [ -n "${SOAK_FIRST_PASS:-}" ]; then
    FIRST=$SOAK_FIRST_PASS
    pass="SOAK_FIRST_PASS"
else
    scriptSeconds=$(awk -v s="$SECONDS_TOTAL" -v f="$factor" 'BEGIN { printf "%.3f", s * f }')
    pass=$(cd "$BUILD/stage" && "$BUILD/soak" --first-pass --margin "$MARGIN" --seconds "$scriptSeconds" 2>&1)
    firstScript=$(sed -nE 's/^first pass: ([0-9.]+) script s.*/\1/p' <<<"$pass")
    if [ -z "$firstScript" ]; then
        echo "$pass" | grep -m1 FAIL || echo "FAIL: cannot judge growth: $BUILD/soak --first-pass: $pass"
        exit 1
    fi
    FIRST=$(awk -v s="$firstScript" -v f="$factor" 'BEGIN { printf "%d", s / f + 0.999 }')
    pass=${pass#first pass: }
fi
# A sample at the first pass and one after it at least: the samples come every SAMPLE seconds
# from the first, and the first pass's is taken at the first sample from FIRST on.
if [ "$SECONDS_TOTAL" -lt $((FIRST + 2 * SAMPLE)) ]; then
    echo "FAIL: cannot judge growth: the first pass ends ${FIRST}s into the demo's play ($pass): give SECONDS $((FIRST + 2 * SAMPLE)) or more"
    exit 1
fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp -r "$BUILD/stage/." "$WORK/"
(cd "$WORK" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$BUILD/quenmara" > "$WORK/out.log" 2>&1) &
PID=$!

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$PID/status" 2>/dev/null; }
echo "soak: $BUILD/quenmara for ${SECONDS_TOTAL}s (first pass through every part: ${FIRST}s; $pass)"
sleep 1
start=$(rss) firstPass="" largest=0 elapsed=1 died="" after=0
echo "RSS at start: ${start:-?} kB"
while [ "$elapsed" -lt "$SECONDS_TOTAL" ]; do
    step=$SAMPLE
    [ $((elapsed + step)) -gt "$SECONDS_TOTAL" ] && step=$((SECONDS_TOTAL - elapsed))
    sleep "$step"
    elapsed=$((elapsed + step))
    now=$(rss)
    [ -n "$now" ] || { died=1; break; }
    if [ -z "$firstPass" ] && [ "$elapsed" -ge "$FIRST" ]; then
        firstPass=$now largest=$now
        echo "RSS after the first pass: $firstPass kB (${elapsed}s)"
    elif [ -n "$firstPass" ]; then
        after=$((after + 1))
        [ "$now" -gt "$largest" ] && largest=$now
    fi
done
endRss=$(rss)
status=0
if [ -n "$died" ] || ! kill -TERM "$PID" 2>/dev/null; then
    wait "$PID"
    echo "FAIL: the demo ended by itself after about ${elapsed}s, exit code $?"
    tail -n 20 "$WORK/out.log"
    exit 1
fi
wait "$PID"
code=$?
echo "RSS at the end: ${endRss:-?} kB (${elapsed}s)"
if [ "$code" -ne 3 ]; then
    echo "FAIL: exit code $code after SIGTERM, expected 3"
    tail -n 20 "$WORK/out.log"
    status=1
fi
if [ -z "$firstPass" ] || [ "$after" -eq 0 ]; then
    echo "FAIL: cannot judge growth: no sample after the first pass (${FIRST}s) in ${elapsed}s"
    status=1
elif [ $((largest - firstPass)) -gt "$SLACK" ]; then
    echo "FAIL: the resident size grew by $((largest - firstPass)) kB after the first pass (largest $largest kB, allowed $SLACK kB)"
    status=1
else
    echo "ok: largest after the first pass $largest kB, within $SLACK kB of it"
fi
exit $status
