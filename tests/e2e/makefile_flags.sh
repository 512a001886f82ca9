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
echo "ok"
