#!/bin/bash
# The tools are command-line programs: with a live X display named in DISPLAY and CI unset, a
# fatal error is its line on standard error and its status at once, never a box waiting for a
# click. The demo alone shows boxes.
# Arguments: the quenmara executable, the build folder.
. "$(dirname "$0")/lib/xsession.sh"
start_x 640x480
unset CI SDL_VIDEODRIVER WAYLAND_DISPLAY
cd "$WORK" && mkdir -p empty && cd empty || fail "no scratch folder"

# Each a fatal error: a script found nowhere.
rows=("player data/scrpt.wsc 1" "framescan data/scrpt.wsc --to 1" "soak --script data/scrpt.wsc --seconds 1")
for row in "${rows[@]}"; do
    read -r -a args <<<"$row"
    timeout 20 "$BUILD/${args[0]}" "${args[@]:1}" >out 2>err
    status=$?
    [ "$status" != 124 ] || fail "$row under DISPLAY=$DISPLAY: still running after 20 s (a box?)"
    [ "$status" = 255 ] || fail "$row: exit code $status, expected 255: $(cat err)"
    grep -q "^Fichier absent: data/scrpt.wsc" err || fail "$row: no fatal line: $(cat err)"
done
echo "ok: under a live display the tools' fatal errors are a line and a status"
