#!/usr/bin/env bash
# What a file name points at, with the real demo: a script that is a FIFO or a folder ends the
# demo at once (exit code 255) with a message that names it and says what it is, instead of
# waiting for a writer for ever; a List.txt that links to another file is replaced by a record
# of its own, and the other file stays as it was.
source "$(dirname "$0")/lib/xsession.sh"
run_demo() {   # in $WORK/run, headless, at most WAIT_LIMIT seconds
    (cd "$WORK/run" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CI=1 \
        timeout "$WAIT_LIMIT" "$DEMO" >"$WORK/out.log" 2>"$WORK/err.log")
    STATUS=$?
}
for kind in FIFO folder; do
    rm -rf "$WORK/run" && mkdir -p "$WORK/run/data"
    if [ "$kind" = FIFO ]; then mkfifo "$WORK/run/data/script.wsc"; else mkdir "$WORK/run/data/script.wsc"; fi
    run_demo
    [ "$STATUS" = 255 ] || { cat "$WORK/err.log"; fail "a $kind as the script: exit code $STATUS, expected 255"; }
    expected="Fichier illisible: data\\script.wsc (no data.wdt; on disk at $WORK/run/data/script.wsc: a $kind, not a regular file)"
    grep -qxF "$expected" "$WORK/err.log" || { cat "$WORK/err.log"; fail "a $kind as the script: no message '$expected'"; }
done

rm -rf "$WORK/run" && mkdir "$WORK/run"
cp "$BUILD/stage/data.wdt" "$WORK/run/" || fail "no staged data.wdt"
echo "not a record" >"$WORK/run/precious.txt"
ln -s precious.txt "$WORK/run/List.txt"
(cd "$WORK/run" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$DEMO" >"$WORK/out.log" 2>&1) &
DEMOPID=$!
# The load has begun its record once List.txt holds something; the signal may end it there.
record_begun() { [ -s "$WORK/run/List.txt" ] && [ ! -L "$WORK/run/List.txt" ]; }
term_when record_begun
[ "$STATUS" = 3 ] || { cat "$WORK/out.log"; fail "List.txt a link: exit code $STATUS, expected 3"; }
[ "$(cat "$WORK/run/precious.txt")" = "not a record" ] || fail "the file List.txt linked to was written"
[ -f "$WORK/run/List.txt" ] && [ ! -L "$WORK/run/List.txt" ] || fail "List.txt is not a file of its own"
grep -q "^iii=0   CurNb=" "$WORK/run/List.txt" || fail "List.txt holds no record: $(head -c 80 "$WORK/run/List.txt")"
echo "ok"
