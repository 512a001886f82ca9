#!/usr/bin/env bash
# Soak: plays the demo (BUILD/quenmara with the staged data and music) for SECONDS under SDL's
# dummy video and audio drivers, samples its resident size every few seconds, then ends it with
# SIGTERM. Fails when the resident size grows after the first pass through every part, or when
# the demo ends any way but by that signal (exit code 3).
#
#   soak.sh BUILD SECONDS
#
# SOAK_SAMPLE: seconds between samples (5). SOAK_FIRST_PASS: wall seconds after which every part
# has run (default: the last part's start in data/script.wsc plus SOAK_MARGIN script seconds (30),
# turned into wall seconds). SOAK_SLACK_KB: growth allowed (1024, for the audio thread's buffers).
set -u
[ $# -eq 2 ] || { echo "usage: $0 BUILD SECONDS" >&2; exit 2; }
BUILD=$(cd "$1" && pwd) SECONDS_TOTAL=$2
SRC=$(cd "$(dirname "$0")/../.." && pwd)
SAMPLE=${SOAK_SAMPLE:-5} MARGIN=${SOAK_MARGIN:-30} SLACK=${SOAK_SLACK_KB:-1024}

# Script seconds per wall second, as the demo turns its timer into script time.
factor=$(sed -nE 's/.*kTimeFactor = ([0-9.]+).*/\1/p' "$SRC/src/demo/demo.h")
lastPart=$(grep -aoiE '^[[:space:]]*partie\(time\([[:space:]]*[0-9]+' "$SRC/data/script.wsc" | grep -oE '[0-9]+$' | sort -n | tail -n 1)
FIRST=${SOAK_FIRST_PASS:-$(awk -v s="${lastPart:-0}" -v m="$MARGIN" -v f="${factor:-1}" 'BEGIN { printf "%d", (s + m) / f + 0.999 }')}

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp -r "$BUILD/stage/." "$WORK/"
(cd "$WORK" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$BUILD/quenmara" > "$WORK/out.log" 2>&1) &
PID=$!

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$PID/status" 2>/dev/null; }
echo "soak: $BUILD/quenmara for ${SECONDS_TOTAL}s (first pass through every part: ${FIRST}s; last part at script time ${lastPart:-?}s)"
sleep 1
start=$(rss) firstPass="" largest=0 elapsed=1 died=""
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
    elif [ -n "$firstPass" ] && [ "$now" -gt "$largest" ]; then
        largest=$now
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
if [ -z "$firstPass" ]; then
    echo "note: the soak ended before the first pass (${FIRST}s): growth not checked"
elif [ $((largest - firstPass)) -gt "$SLACK" ]; then
    echo "FAIL: the resident size grew by $((largest - firstPass)) kB after the first pass (largest $largest kB, allowed $SLACK kB)"
    status=1
else
    echo "ok: largest after the first pass $largest kB, within $SLACK kB of it"
fi
exit $status
