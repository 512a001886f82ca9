#!/usr/bin/env bash
# Without a display (SDL's dummy driver), SIGTERM, SIGINT and SIGHUP end the demo with exit code 3.
source "$(dirname "$0")/lib/xsession.sh"
signals_end_demo
echo "ok"
