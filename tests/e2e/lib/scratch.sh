# Shared set-up for end-to-end tests of the headless tools: the build folder as $build, and a
# scratch working folder without data (the tools then play against the build's staged data),
# removed on exit. Source it with the test's two arguments; it defines fail.
set -u
build=$(readlink -f "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }
