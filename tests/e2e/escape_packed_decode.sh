#!/usr/bin/env bash
# Escape while a large packed entry decodes ends the demo with exit code 3 at once, not when the
# entry is whole. The pack holds only a script of 20 MB (seconds of decoding, read before the
# loading screen shows) and no loading image: a demo that decoded on to the end would then fail
# on the missing image with 255 (at once: no box under CI). The demo is stopped while the key is
# pressed, so the key waits for the decoder's next look at the messages.
source "$(dirname "$0")/lib/xsession.sh"
mkdir -p "$WORK/src"
{
    echo 'partie(time(0))'
    head -c 20000000 /dev/urandom | base64 -w 76 | sed 's/^/; /'
} | head -c 20000000 >"$WORK/src/script.wsc"
"$BUILD/packer" "$WORK/data.wdt" "$WORK/src" >/dev/null || fail "cannot pack the script"
rm -rf "$WORK/src"
start_x 800x600
(cd "$WORK" && exec env -u SDL_VIDEODRIVER CI=true SDL_AUDIODRIVER=dummy "$DEMO" >"$WORK/out.log" 2>&1) &
DEMOPID=$!
wait_window
kill -STOP "$DEMOPID"
xdotool key --window "$WID" Escape
kill -CONT "$DEMOPID"
wait_exit 60
[ "$STATUS" = 3 ] || { cat "$WORK/out.log"; fail "exit code $STATUS, expected 3"; }
echo "ok"
