#!/usr/bin/env bash
# Escape while the script's lines load ends the demo with exit code 3: the load gives up at the
# next line that shows the loading screen, and the demo ends as after Escape between frames.
# The script is long (blank lines that take seconds to read) and its last line is fatal, so a demo
# that read on to the end exits with 255 instead (at once: no box under CI). The demo is stopped while the key is pressed,
# so the key waits for the loader's next look at the messages.
source "$(dirname "$0")/lib/xsession.sh"
plain_files   # the script below and the loading image
{
    echo 'partie(time(0))'
    head -c 80000000 /dev/zero | tr '\0' '\n'
    echo '[time(0)|time(1)] Inconnu fin { }'
} >"$WORK/data/script.wsc"
start_x 800x600
(cd "$WORK" && exec env -u SDL_VIDEODRIVER CI=true SDL_AUDIODRIVER=dummy "$DEMO" >"$WORK/out.log" 2>&1) &
DEMOPID=$!
wait_window
# The load has begun once its screen shows (the window is black until then).
wait_for "$WAIT_LIMIT" or_ended screen_shows
screen_shows || { cat "$WORK/out.log"; fail "the loading screen never showed"; }
kill -STOP "$DEMOPID"
wait_window   # the window of the open display
xdotool key --window "$WID" Escape
kill -CONT "$DEMOPID"
# The key is seen when the load next shows its progress, after reading and splitting the long
# script: several seconds here, a minute under the sanitizers, more on a busy machine.
wait_exit $((WAIT_LIMIT * 5))
[ "$STATUS" = 3 ] || { cat "$WORK/out.log"; fail "exit code $STATUS, expected 3"; }
echo "ok"
