#!/bin/bash
# The tests leave nothing in the temporary folder. The death tests' children, which end before
# the test's cleanup can run, write into the scratch folder of the test process that started them
# (named in TMPDIR), and it goes when that process ends. A test process killed outright (ctest's
# time limit sends SIGKILL) cannot clean up: the next test process removes its folder, unit test
# or end-to-end test alike. An end-to-end test ended by a signal removes its own.
# Arguments: the quenmara executable (unused), the build folder.
lib=$(readlink -f "$(dirname "$0")/lib")
. "$lib/scratch.sh"
scratch="$build/test-scratch"

# unit_tests ARGS...: the unit tests in the background, as ctest starts them (PID set), with the
# temporary folder at $work/tmp.
unit_tests() {
    (cd "$build" && exec env -u QUENMARA_TEST_SCRATCH TMPDIR="$work/tmp" SDL_VIDEODRIVER=dummy \
        SDL_AUDIODRIVER=dummy "$build/unit_tests" "$@" >"$work/unit.log" 2>&1) &
    PID=$!
}
folder_of() { compgen -G "$scratch/$1.*" >/dev/null; }

# Every death test, in one process: nothing in the temporary folder, no scratch folder left.
mkdir "$work/tmp"
unit_tests --gtest_filter='*DeathTest*'
wait "$PID" || { tail -n 30 "$work/unit.log"; fail "the death tests failed"; }
grep -q "^\[  PASSED  \]" "$work/unit.log" || fail "no death test ran: $(tail -n 5 "$work/unit.log")"
[ -z "$(ls -A "$work/tmp")" ] || fail "the death tests left in the temporary folder: $(ls -A "$work/tmp")"
! folder_of "$PID" || fail "the death tests left their scratch folder: $(ls "$scratch")"

# A unit test process killed outright keeps its folder until the next one starts.
unit_tests --gtest_filter='DevicePlay.TheBufferLeavesTimeAndStaysClose' --gtest_repeat=-1
wait_for "$WAIT_LIMIT" folder_of "$PID" || fail "the unit tests made no scratch folder"
killed=$PID
kill -KILL "$killed"
wait "$killed" 2>/dev/null
folder_of "$killed" || fail "the killed process's folder is gone before the next start: the test shows nothing"
unit_tests --gtest_filter='DevicePlay.TheBufferLeavesTimeAndStaysClose'
wait "$PID" || { tail -n 30 "$work/unit.log"; fail "the next unit test failed"; }
! folder_of "$killed" || fail "the folder of a killed unit test process outlived the next start"

# end_to_end: a shell set up as an end-to-end test that waits to be ended; PID set, its folder
# named in $work/e2e.folder.
end_to_end() {
    rm -f "$work/e2e.folder"
    bash -c '. "$0/scratch.sh" unused "$1"; echo "$work" >"$2"; while :; do sleep 1; done' \
        "$lib" "$build" "$work/e2e.folder" &
    PID=$!
    wait_for "$WAIT_LIMIT" test -s "$work/e2e.folder" || fail "the end-to-end set-up made no folder"
    e2e_folder=$(cat "$work/e2e.folder")
}
end_to_end
kill -TERM "$PID"
wait "$PID"
[ ! -e "$e2e_folder" ] || fail "an end-to-end test ended by SIGTERM left its folder"
end_to_end
kill -KILL "$PID"
wait "$PID" 2>/dev/null
[ -d "$e2e_folder" ] || fail "the killed test's folder is gone before the next start: the test shows nothing"
rm -rf "$(new_work_folder "$build")"
[ ! -e "$e2e_folder" ] || fail "the folder of a killed end-to-end test outlived the next start"
echo "ok: the death tests leave nothing; a killed test's folder goes at the next start; SIGTERM cleans up"
