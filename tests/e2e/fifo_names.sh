#!/usr/bin/env bash
# FIFOs wherever the demo reads or writes a file of its own, with the real demo: none is ever
# waited on. A FIFO at the temporary name of List.txt or of grab.tga is passed by (another name is
# taken, and the file is written all the same); a FIFO as data.wdt or as finalqnm.xm is named in
# one line, and the demo goes on without it. Every wait here is bounded: a fault fails the test.
source "$(dirname "$0")/lib/xsession.sh"
cp "$BUILD/stage/finalqnm.xm" "$WORK/" || fail "no staged finalqnm.xm"

# run_headless COMMAND...: in $WORK, the dummy drivers, output in out.log and err.log.
run_headless() {
    (cd "$WORK" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CI=1 "$@" >"$WORK/out.log" 2>"$WORK/err.log") &
    DEMOPID=$!
}

# A FIFO at List.txt.<pid>.tmp, planted before the demo starts: the shell that plants it becomes
# the demo (exec keeps the process id). The load still writes its record.
run_headless bash -c 'mkfifo "List.txt.$$.tmp" && exec "$0"' "$DEMO"
term_when grep -qs "CurNb" "$WORK/List.txt"
[ "$STATUS" = 3 ] || { cat "$WORK/err.log"; fail "FIFO at List.txt's temporary name: exit code $STATUS, expected 3"; }
grep -q "^iii=0   CurNb=" "$WORK/List.txt" || fail "FIFO at List.txt's temporary name: no record written"
[ -p "$(ls "$WORK"/List.txt.*.tmp 2>/dev/null | head -n1)" ] || fail "the planted FIFO is gone"
rm -f "$WORK"/List.txt*

# finalqnm.xm a FIFO: one line says why, and the demo plays silently until SIGTERM, sent once
# the line is out.
mv "$WORK/finalqnm.xm" "$WORK/module.xm"
mkfifo "$WORK/finalqnm.xm"
run_headless "$DEMO"
term_when grep -qF "Music finalqnm.xm cannot be read" "$WORK/err.log"
[ "$STATUS" = 3 ] || { cat "$WORK/err.log"; fail "finalqnm.xm a FIFO: exit code $STATUS, expected 3"; }
grep -qxF "Music finalqnm.xm cannot be read (a FIFO, not a regular file): the demo plays silently" "$WORK/err.log" ||
    { cat "$WORK/err.log"; fail "finalqnm.xm a FIFO: no line saying why"; }
rm -f "$WORK/finalqnm.xm"
mv "$WORK/module.xm" "$WORK/finalqnm.xm"

# data.wdt a FIFO, and no plain files: one line names it before the fatal error of the missing
# script.
mv "$WORK/data.wdt" "$WORK/pack.wdt"
mkfifo "$WORK/data.wdt"
(cd "$WORK" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CI=1 timeout "$WAIT_LIMIT" "$DEMO" >"$WORK/out.log" 2>"$WORK/err.log")
STATUS=$?
[ "$STATUS" = 255 ] || { cat "$WORK/err.log"; fail "data.wdt a FIFO: exit code $STATUS, expected 255"; }
grep -qxF "data.wdt is a FIFO, not a regular file; the plain files are read instead" "$WORK/err.log" ||
    { cat "$WORK/err.log"; fail "data.wdt a FIFO: no line naming it"; }
rm -f "$WORK/data.wdt"
mv "$WORK/pack.wdt" "$WORK/data.wdt"

# A FIFO at grab.tga.<pid>.tmp: F1 writes grab.tga all the same, and Escape ends the demo.
start_x 1024x768
(cd "$WORK" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy CI=1 \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    bash -c 'mkfifo "grab.tga.$$.tmp" && exec "$0"' "$DEMO" >"$WORK/out.log" 2>&1) &
DEMOPID=$!
wait_window
wait_frames
xdotool key F1
# grab.tga is written under a temporary name and renamed: once there, it is whole.
wait_for "$WAIT_LIMIT" or_ended test -s "$WORK/grab.tga"
xdotool key Escape
wait_exit
[ "$STATUS" = 3 ] || { cat "$WORK/out.log"; fail "FIFO at grab.tga's temporary name: exit code $STATUS, expected 3"; }
size=$(stat -c %s "$WORK/grab.tga" 2>/dev/null || echo 0)
[ "$size" = 393234 ] || { cat "$WORK/out.log"; fail "FIFO at grab.tga's temporary name: grab.tga is $size bytes"; }
echo "ok"
