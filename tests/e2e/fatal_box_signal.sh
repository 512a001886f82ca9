#!/usr/bin/env bash
# A fatal error after loading, on a real display, shows its box; SIGTERM, SIGINT and SIGHUP then
# end the demo at once with a fatal error's status 255, and no process of the demo remains (the box
# is shown from a process of its own), nor after SIGKILL.
source "$(dirname "$0")/lib/xsession.sh"
rm -f "$WORK/data.wdt"   # plain files: the script below and the loading image
mkdir -p "$WORK/data/gfx/fonds"
cp "$BUILD/gen/data/gfx/fonds/mire.tga" "$WORK/data/gfx/fonds/" || fail "no loading image in $BUILD/gen"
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

for sig in TERM INT HUP KILL; do
    # The box is shown where a user can click it away: not under CI, not on a headless driver.
    (cd "$WORK" && exec env -u CI -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$DEMO" >"$WORK/out.log" 2>&1) &
    DEMOPID=$!
    for _ in $(seq 150); do
        grep -q "nbpt=0" "$WORK/out.log" && break
        kill -0 "$DEMOPID" 2>/dev/null || break
        sleep 0.1
    done
    grep -q "^BaD TriiP!!: nbpt=0" "$WORK/out.log" || { cat "$WORK/out.log"; fail "no fatal error after loading"; }
    # The box is up: the demo waits for its click, shown by a process that the demo started.
    for _ in $(seq 50); do
        [ -n "$(descendants "$DEMOPID")" ] && break
        sleep 0.1
    done
    sleep 0.5
    kill -0 "$DEMOPID" 2>/dev/null || { cat "$WORK/out.log"; fail "the demo ended without its box"; }
    children=$(descendants "$DEMOPID")
    [ -n "$children" ] || fail "no box process under the demo"
    kill -"$sig" "$DEMOPID"
    wait_exit 5
    want=255; [ "$sig" = KILL ] && want=137
    [ "$STATUS" = "$want" ] || { cat "$WORK/out.log"; fail "SIG$sig with the box up: exit code $STATUS, expected $want"; }
    for _ in $(seq 30); do
        left=""
        for c in $children; do kill -0 "$c" 2>/dev/null && left="$left $c"; done
        [ -z "$left" ] && break
        sleep 0.1
    done
    [ -z "$left" ] || { ps -o pid,ppid,stat,args -p ${left// /,}; kill -9 $left; fail "SIG$sig: processes of the demo remain:$left"; }
done
echo "ok"
