#!/usr/bin/env bash
# CI's builds turn warnings into errors by passing -DQUENMARA_WERROR=ON to CMake, once: the clang
# build of `make asan` names it itself, and CI's setting must not add it a second time. Read from
# make's dry run (nothing is built).
set -u
src=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*"; exit 1; }
for target in asan build; do
    for ci in "" 1; do
        line=$(cd "$src" && CI=$ci make -n "$target" BUILD=build-dry-run 2>/dev/null | grep -m1 -- "cmake -S ")
        [ -n "$line" ] || fail "make -n $target (CI=$ci) shows no CMake configure"
        count=$(grep -o -- "-DQUENMARA_WERROR=ON" <<<"$line" | wc -l)
        want=1
        [ "$target" = build ] && [ -z "$ci" ] && want=0
        [ "$count" = "$want" ] || fail "make $target with CI='$ci' passes -DQUENMARA_WERROR=ON $count times: $line"
    done
done

# `make run` builds the demo, its data and its music only; `make test` builds everything.
for target in run run-640 test; do
    line=$(cd "$src" && make -n "$target" BUILD=build-dry-run JOBS=4 2>/dev/null | grep -m1 -- "cmake --build ")
    want="--target quenmara data_pack music"
    [ "$target" = test ] && want=""
    folder=build-dry-run
    [ "$target" = run-640 ] && folder=build-640   # the 640x480 build's own folder
    [ "$line" = "cmake --build $folder -j 4${want:+ $want}" ] || fail "make $target builds: $line"
done

# Installing what is missing. A fake PATH: `id` says who runs (a plain user, 1000, or root, 0),
# dpkg-query says every package is installed or none, apt-get prints a first install's hundreds
# of lines and ends with APT_STATUS, and sudo is there or not. A plain user without sudo who
# misses a package is told to install as root once, for the target's packages, with status 2; one
# who misses nothing needs no sudo; apt-get's lines go to BUILD/apt.log, which a failure names.
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
for tool in grep tail mkdir nproc seq env; do ln -s "$(command -v $tool)" "$fake/$tool"; done
mkdir "$fake/with-sudo"
printf '#!/bin/sh\necho "$UID_SAID"\n' > "$fake/id"
printf '#!/bin/sh\n[ -z "$INSTALLED" ] || echo "install ok installed"\n' > "$fake/dpkg-query"
printf '#!/bin/sh\necho "$*" >> "%s/apt.ran"\nfor i in $(seq 400); do echo "Unpacking $i"; done\nexit "$APT_STATUS"\n' \
    "$fake" > "$fake/apt-get"
printf '#!/bin/sh\nexec env "$@"\n' > "$fake/with-sudo/sudo"
chmod +x "$fake/id" "$fake/dpkg-query" "$fake/apt-get" "$fake/with-sudo/sudo"
make=$(command -v make)
# uid|sudo there (1)|all installed (1)|apt-get's status|target|make's status|a pattern of the
# output|apt-get runs (1)
while IFS='|' read -r uid sudo installed apt target want holds runs; do
    what="uid $uid, sudo '$sudo', installed '$installed', make $target"
    rm -f "$fake/apt.ran" "$fake/b/apt.log"
    path=$fake
    [ -n "$sudo" ] && path=$fake/with-sudo:$fake
    out=$(cd "$src" && env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL PATH="$path" UID_SAID="$uid" \
          INSTALLED="$installed" APT_STATUS="$apt" "$make" --no-print-directory "$target" BUILD="$fake/b" 2>&1)
    got=$?
    [ "$got" = "$want" ] || fail "$what: status $got, expected $want: $out"
    grep -q -- "$holds" <<<"$out" || fail "$what: no '$holds' in: $out"
    if [ -n "$runs" ]; then
        [ -f "$fake/apt.ran" ] || fail "$what: apt-get did not run"
        [ "$(grep -c Unpacking "$fake/b/apt.log")" -ge 400 ] || fail "$what: apt-get's lines are not in the log"
        [ "$(grep -c . <<<"$out")" -le 8 ] || fail "$what: $(grep -c . <<<"$out") lines printed: $out"
    else
        [ ! -f "$fake/apt.ran" ] || fail "$what: apt-get ran"
    fi
done <<'CASES'
1000|||0|run|2|su -c 'make setup-run' once, then make run as yourself|
1000|||0|test|2|su -c 'make setup' once, then make test as yourself|
1000|||0|asan|2|su -c 'make setup' once|
1000||1|0|setup|0|^|
1000|1||0|setup-run|0|apt-get's output: .*/b/apt.log|1
0|||0|setup|0|Installed|1
0|||100|setup-run|2|apt-get failed: its whole output is in .*/b/apt.log|1
CASES
echo "ok"
