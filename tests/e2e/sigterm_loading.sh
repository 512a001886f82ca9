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
signals_end_demo
echo "ok"
