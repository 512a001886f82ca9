#!/usr/bin/env bash
# Without a display (SDL's dummy driver), SIGTERM, SIGINT and SIGHUP end the playing demo with exit
# code 3. It plays silently (no finalqnm.xm in its folder), which it says as its frames begin.
source "$(dirname "$0")/lib/xsession.sh"
playing() { grep -q "^Music finalqnm.xm cannot be read" "$WORK/out.log"; }
signals_end_demo playing
echo "ok"
