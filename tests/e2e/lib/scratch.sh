# Shared set-up for end-to-end tests of the headless tools: the build folder as $build, and a
# scratch working folder without data (the tools then play against the build's staged data),
# removed on exit. Source it with the test's two arguments; it defines fail.
set -u
build=$(readlink -f "$2")
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
work=$(new_work_folder "$build") || fail "no scratch folder"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
