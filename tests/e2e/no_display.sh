#!/usr/bin/env bash
# Without a display (no X, no Wayland, no video driver asked for) the demo says so and ends at
# once with status 255, instead of playing unseen on SDL's offscreen driver, and without asking SDL.
# One line says it all: the display's failure, why, and what to do.
source "$(dirname "$0")/lib/xsession.sh"
[ -d "$BUILD/stage" ] && cp -r "$BUILD/stage/." "$WORK/"
start=$(date +%s)
(cd "$WORK" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u CI \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    timeout "$WAIT_LIMIT" "$DEMO" >"$WORK/out.log" 2>"$WORK/err.log")
STATUS=$?
elapsed=$(( $(date +%s) - start ))
[ "$STATUS" = 255 ] || { cat "$WORK/err.log"; fail "exit code $STATUS, expected 255"; }
want="BaD TriiP!!: DirectX initialization failed: no display found (DISPLAY and WAYLAND_DISPLAY are unset):"
want="$want run it from a desktop session, or set SDL_VIDEODRIVER=dummy for a headless run"
# Nothing else, before it (such as a display library's own complaint) or after it.
[ "$(cat "$WORK/err.log")" = "$want" ] || { cat "$WORK/err.log"; fail "not the one line: $want"; }
[ -s "$WORK/out.log" ] && { cat "$WORK/out.log"; fail "something was printed on standard output"; }
[ "$elapsed" -le 10 ] || fail "took ${elapsed}s to give up"   # at once, even on a busy machine
echo "ok"
