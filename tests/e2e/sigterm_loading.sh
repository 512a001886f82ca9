#!/usr/bin/env bash
# SIGTERM and SIGINT while the demo loads end it at once with exit code 3. The script is long
# enough that loading it lasts minutes (the loading screen is shown after every line), so the
# demo can only end in time if the signal stops the load itself.
source "$(dirname "$0")/lib/xsession.sh"
rm -f "$WORK/data.wdt"   # plain files: the script below and the loading image
mkdir -p "$WORK/data/gfx/fonds"
cp "$BUILD/gen/data/gfx/fonds/mire.tga" "$WORK/data/gfx/fonds/" || fail "no loading image in $BUILD/gen"
{
    echo "partie(time(0))"
    yes "; a comment line that the loader reads and shows progress for" | head -n 200000
} >"$WORK/data/script.wsc"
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
