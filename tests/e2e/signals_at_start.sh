#!/usr/bin/env bash
# Quit signals are the demo's from its first read on: SIGTERM while a large data.wdt's directory
# is read ends it with exit code 3 (not the default 143). A signal the demo was started ignoring
# stays ignored: under nohup, SIGHUP leaves it playing, and SIGTERM then ends it as usual.
source "$(dirname "$0")/lib/xsession.sh"
# 200,000 records of 255-byte names (52 MB): a directory that takes a while to read.
python3 -c '
import struct, sys
n = 200000
with open(sys.argv[1], "wb") as f:
    f.write((struct.pack("<i", 0) + b"a" * 255 + b"\0") * n)
    f.write(struct.pack("<i", n))' "$WORK/big.wdt" || fail "no large data.wdt"
mkdir "$WORK/big" && mv "$WORK/big.wdt" "$WORK/big/data.wdt"
(cd "$WORK/big" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CI=1 "$DEMO" >"$WORK/out.log" 2>&1) &
DEMOPID=$!
# The signal once the demo has data.wdt open, looked for often: the directory is read in a moment.
data_open() { ls -l "/proc/$DEMOPID/fd" 2>/dev/null | grep -q "data.wdt"; }
end=$((SECONDS + WAIT_LIMIT))
until data_open || demo_ended || [ "$SECONDS" -ge "$end" ]; do sleep 0.005; done
data_open || fail "data.wdt was never seen open"
kill -TERM "$DEMOPID"
wait_exit
[ "$STATUS" = 3 ] || { cat "$WORK/out.log"; fail "SIGTERM while data.wdt is read: exit code $STATUS, expected 3"; }
rm -rf "$WORK/big"

(cd "$WORK" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CI=1 nohup "$DEMO" >"$WORK/out.log" 2>&1) &
DEMOPID=$!
# Once it plays (silently: no finalqnm.xm here, which it says as its frames begin), its quit
# signals are set: SIGHUP is still ignored (the kernel drops it), and SIGTERM ends the demo.
playing() { grep -q "^Music finalqnm.xm cannot be read" "$WORK/out.log"; }
wait_for "$WAIT_LIMIT" or_ended playing
playing || { cat "$WORK/out.log"; fail "under nohup, the demo did not play"; }
ignored=$(awk '/^SigIgn:/ { print $2 }' "/proc/$DEMOPID/status")
(( 0x$ignored & 1 )) || fail "under nohup, SIGHUP is not ignored once the demo plays (ignored signals: $ignored)"
kill -HUP "$DEMOPID"
demo_ended && { wait "$DEMOPID"; cat "$WORK/out.log"; fail "under nohup, SIGHUP ended the demo (exit code $?)"; }
kill -TERM "$DEMOPID"
wait_exit
[ "$STATUS" = 3 ] || { cat "$WORK/out.log"; fail "under nohup, SIGTERM: exit code $STATUS, expected 3"; }
echo "ok"
