#!/usr/bin/env bash
# The staged data.wdt damaged by hand: a directory count one short, the script's length word at
# the most the whole rest of the file could once unpack to (580 bytes per byte up to the end),
# and a script of 100 MB. The demo reads entries only from their own bytes, so each ends at
# once with exit code 255 and the damaged-file message, before anything is decoded at length.
source "$(dirname "$0")/lib/xsession.sh"
[ -s "$WORK/data.wdt" ] || fail "no staged data.wdt in $BUILD/stage"
for damage in count_one_short script_length_at_old_ceiling script_of_100MB; do
    python3 - "$WORK/data.wdt" "$WORK/damaged.wdt" "$damage" <<'PY' || fail "cannot damage the pack"
import struct, sys
data = bytearray(open(sys.argv[1], "rb").read())
damage = sys.argv[3]
count = struct.unpack("<i", data[-4:])[0]
at, entries = 0, {}
for _ in range(count):
    offset = struct.unpack("<i", data[at:at + 4])[0]
    end = data.index(0, at + 4)
    entries[data[at + 4:end].decode()] = offset
    at = end + 1
script = at + entries["data\\script.wsc"]
if damage == "count_one_short":
    data[-4:] = struct.pack("<i", count - 1)
elif damage == "script_length_at_old_ceiling":
    data[script:script + 4] = struct.pack("<i", 580 * (len(data) - 4 - (script + 4)) + 63)
else:
    data[script:script + 4] = struct.pack("<i", 100 << 20)
open(sys.argv[2], "wb").write(data)
PY
    rm -rf "$WORK/run" && mkdir "$WORK/run" && mv "$WORK/damaged.wdt" "$WORK/run/data.wdt"
    (cd "$WORK/run" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CI=1 \
        timeout "$WAIT_LIMIT" "$DEMO" >"$WORK/out.log" 2>"$WORK/err.log")
    STATUS=$?
    [ "$STATUS" = 255 ] || { cat "$WORK/err.log"; fail "$damage: exit code $STATUS, expected 255"; }
    grep -q "^Fichier de donnees endommage: " "$WORK/err.log" \
        || { cat "$WORK/err.log"; fail "$damage: no damaged-file message"; }
done
echo "ok"
