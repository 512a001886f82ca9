#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP while the demo loads end it at once with exit code 3. Every line of
# the script is a mistake that the loader reports on standard error, and standard error is a
# pipe that nothing reads and that the test fills first (the loader says only the first few
# reports of a kind, too few to fill it): the demo waits to write its first report, in its load,
# for as long as the test likes. It can only end if the signal stops the load itself.
source "$(dirname "$0")/lib/xsession.sh"
plain_files   # the script below and the loading image
{
    echo "partie(time(0))"
    yes "a line of no kind, which the loader reports and skips" | head -n 20000
} >"$WORK/data/script.wsc"
mkfifo "$WORK/stderr" || fail "no named pipe"
exec 7<>"$WORK/stderr"   # the pipe's reader, which never reads
# Filled to the brim without blocking the test: writes until the pipe takes no more.
python3 - "$WORK/stderr" <<'PY' || fail "cannot fill the pipe"
import os, sys
fd = os.open(sys.argv[1], os.O_WRONLY | os.O_NONBLOCK)
for size in (4096, 256, 16, 1):
    try:
        while True:
            os.write(fd, b"x" * size)
    except BlockingIOError:
        pass
PY
# The demo waits in write(2) to its standard error (system call 1 on x86-64, descriptor 2).
blocked_on_stderr() {
    local call fd
    read -r call fd _ <"/proc/$DEMOPID/syscall" 2>/dev/null && [ "$call" = 1 ] && [ "$fd" = 0x2 ]
}
signals_end_demo blocked_on_stderr "$WORK/stderr"
echo "ok"
