#!/usr/bin/env bash
# Standard output and error piped to a reader that has gone (`quenmara 2>&1 | head -n 1`): the
# demo's warnings have nowhere to go, and it plays on all the same. Three lines of the script are
# ignored with a warning each; the list after them is recorded only once the three are said, so a
# demo that the closed pipe ended never records it. A signal then ends the demo as it ends any run
# (exit code 3), not the closed pipe (141).
source "$(dirname "$0")/lib/xsession.sh"
plain_files   # the script below and the loading image
cat >"$WORK/data/script.wsc" <<'SCRIPT'
partie(time(0))
first ignored line
second ignored line
third ignored line
[time(0)|time(1000)] Number after { val=1}
SCRIPT
# Standard output and error go to a pipe whose reader has gone before the demo writes anything:
# every write there fails (and raises SIGPIPE, which by default ends a process).
(cd "$WORK" && exec python3 -c '
import os, signal, sys
signal.signal(signal.SIGPIPE, signal.SIG_DFL)   # as a shell starts a program
r, w = os.pipe()
os.close(r)
os.dup2(w, 1)
os.dup2(w, 2)
os.execvp(sys.argv[1], sys.argv[1:])' env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$DEMO") &
DEMOPID=$!
term_when grep -qs "CurNb" "$WORK/List.txt"
grep -q "CurNb" "$WORK/List.txt" 2>/dev/null || fail "the demo ended before recording the list after the warnings (exit code $STATUS)"
[ "$STATUS" = 3 ] || fail "exit code $STATUS, expected 3"
echo "ok"
