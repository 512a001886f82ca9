#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP while the demo loads end it at once with exit code 3. The script is a
# named pipe that nothing writes to, so the demo stays in its load (opening the script waits for
# a writer) for as long as the test likes: it can only end if the signal stops the load itself.
source "$(dirname "$0")/lib/xsession.sh"
rm -f "$WORK/data.wdt"   # plain files: the script below
mkdir -p "$WORK/data"
mkfifo "$WORK/data/script.wsc" || fail "no named pipe"
signals_end_demo
echo "ok"
