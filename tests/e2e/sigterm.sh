#!/usr/bin/env bash
# Without a display (SDL's dummy driver), SIGTERM and SIGINT end the demo with exit code 3.
source "$(dirname "$0")/lib/xsession.sh"
for sig in TERM INT; do
    (cd "$WORK" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$DEMO" >"$WORK/out.log" 2>&1) &
    DEMOPID=$!
    sleep 1.5
    kill -0 "$DEMOPID" 2>/dev/null || { cat "$WORK/out.log"; fail "the demo ended by itself"; }
    kill -"$sig" "$DEMOPID"
    wait_exit 10
    [ "$STATUS" = 3 ] || { cat "$WORK/out.log"; fail "SIG$sig: exit code $STATUS, expected 3"; }
done
echo "ok"
