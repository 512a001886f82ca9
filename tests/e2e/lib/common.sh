# What every end-to-end test shares: fail, the scratch folder and waits on conditions. Sourced by
# scratch.sh and xsession.sh, after they set the build folder.

fail() { echo "FAIL: $*"; exit 1; }

# The longest a test waits for something that takes a moment on a quiet machine (a window, a line
# of output, the end of the demo once told to end): generous, for a machine busy with other work.
# A test fails at once when what it waits for cannot come any more (the demo ended).
WAIT_LIMIT=60

# new_work_folder BUILD: makes and prints a scratch folder under BUILD/test-scratch, named after
# this test's process (<pid>.<random>). ctest ends a test past its time limit with SIGKILL, which
# leaves no chance to clean up: every test first removes the folders whose process is gone (the
# unit tests' folders too, which are named the same way).
new_work_folder() {
    local root="$1/test-scratch" folder pid
    mkdir -p "$root" 2>/dev/null || { mktemp -d; return; }
    for folder in "$root"/*; do
        pid=${folder##*/}
        pid=${pid%%.*}
        case "$pid" in "" | *[!0-9]*) continue ;; esac
        [ -d "/proc/$pid" ] || rm -rf "$folder"
    done
    mktemp -d "$root/$$.XXXXXX"
}

# A signal ends the test through its exit trap, which removes what it made.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# wait_for SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds (status 0)
# or SECONDS have passed (status 1).
wait_for() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}
