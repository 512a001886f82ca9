#!/usr/bin/env bash
# A fatal error after loading, on a real display, shows its box; SIGTERM, SIGINT and SIGHUP then
# end the demo at once with a fatal error's status 255, and no process of the demo remains (the box
# is shown from a process of its own), nor after SIGKILL.
source "$(dirname "$0")/lib/xsession.sh"
plain_files   # the script below and the loading image
# A second into the part, the blur of a layer gets a negative radius: "nbpt=0".
cat >"$WORK/data/script.wsc" <<'SCRIPT'
partie(time(0))
[time(0)|time(1000)] Surface32 img { val=taille(64;64)}
[time(1)|time(1000)] Layer b { Mode=8, x=0, y=0, Source=img, NbPoint=equ(1 neg), SpriteColor=rgb(0;0;0)}
SCRIPT
start_x 800x600

# The processes whose parent is $1, and theirs.
descendants() {
    local c
    for c in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        echo "$c"
        descendants "$c"
    done
}

# children_left: sets left to those of $children still running.
children_left() {
    left=""
    for c in $children; do kill -0 "$c" 2>/dev/null && left="$left $c"; done
    [ -n "$left" ]
}
all_children_gone() { ! children_left; }

# Each round its own log: a round never reads what the round before it wrote.
for sig in TERM INT HUP KILL; do
    log="$WORK/out.$sig.log"
    # The box is shown where a user can click it away: not under CI, not on a headless driver.
    (cd "$WORK" && exec env -u CI -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$DEMO" >"$log" 2>&1) &
    DEMOPID=$!
    fatal_said() { grep -q "^BaD TriiP!!: nbpt=0" "$log"; }
    wait_for "$WAIT_LIMIT" or_ended fatal_said
    fatal_said || { cat "$log"; fail "SIG$sig: no fatal error after loading"; }
    # The box is up: the demo waits for its click, shown by a process that the demo started.
    box_up() { [ -n "$(descendants "$DEMOPID")" ]; }
    wait_for "$WAIT_LIMIT" or_ended box_up
    demo_ended && { cat "$log"; fail "SIG$sig: the demo ended without its box"; }
    box_up || { cat "$log"; fail "SIG$sig: no box shown by a process under the demo"; }
    children=$(descendants "$DEMOPID")
    kill -"$sig" "$DEMOPID"
    wait_exit
    want=255; [ "$sig" = KILL ] && want=137
    [ "$STATUS" = "$want" ] || { cat "$log"; fail "SIG$sig with the box up: exit code $STATUS, expected $want"; }
    wait_for "$WAIT_LIMIT" all_children_gone
    if children_left; then
        ps -o pid,ppid,stat,args -p ${left// /,}
        kill -9 $left
        fail "SIG$sig: processes of the demo remain:$left"
    fi
done
echo "ok"
