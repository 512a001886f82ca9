#!/usr/bin/env bash
# Without a display (no X, no Wayland, no video driver asked for) the demo says so and ends at
# once with status 255, instead of playing unseen on SDL's offscreen driver, and without asking SDL.
source "$(dirname "$0")/lib/xsession.sh"
[ -d "$BUILD/stage" ] && cp -r "$BUILD/stage/." "$WORK/"
start=$(date +%s)
(cd "$WORK" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u CI \
    timeout 10 "$DEMO" >"$WORK/out.log" 2>"$WORK/err.log")
STATUS=$?
elapsed=$(( $(date +%s) - start ))
[ "$STATUS" = 255 ] || { cat "$WORK/err.log"; fail "exit code $STATUS, expected 255"; }
grep -q "Aucun affichage trouvé (no display found" "$WORK/err.log" \
    || { cat "$WORK/err.log"; fail "no message saying that no display was found"; }
# Said first: nothing (such as a display library's own complaint) comes before it.
head -n1 "$WORK/err.log" | grep -q "^Erreur: Aucun affichage trouvé" \
    || { cat "$WORK/err.log"; fail "something was printed before the message"; }
[ "$elapsed" -le 3 ] || fail "took ${elapsed}s to give up"
echo "ok"
