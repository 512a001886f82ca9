#!/usr/bin/env bash
# Minimises each target's corpus into fuzz/corpus/<target>: the smallest set of inputs, among
# the committed seeds and those a campaign found (OUT/corpus/<target>), that keeps the coverage.
# Inputs that crash or hang during the merge are left out: the tests replay this corpus.
#
#   merge.sh BUILD OUT [TARGET...]
set -u
[ $# -ge 2 ] || { echo "usage: $0 BUILD OUT [TARGET...]" >&2; exit 2; }
BUILD=$1 OUT=$2
shift 2
SRC=$(cd "$(dirname "$0")/../.." && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for bin in "$BUILD"/fuzz_*; do [ -x "$bin" ] && targets+=("$(basename "$bin")"); done
fi
status=0
for t in "${targets[@]}"; do
    seeds="$SRC/fuzz/corpus/$t" found="$OUT/corpus/$t"
    inputs=()
    [ -d "$seeds" ] && inputs+=("$seeds")
    [ -d "$found" ] && inputs+=("$found")
    [ ${#inputs[@]} -gt 0 ] || { echo "== $t: nothing to merge"; continue; }
    merged=$(mktemp -d)
    before=$(find "${inputs[@]}" -type f -exec cat {} + | wc -c)
    if "$BUILD/$t" -merge=1 -timeout=2 -close_fd_mask=3 "$merged" "${inputs[@]}" > "$OUT/$t.merge.log" 2>&1 \
        && [ -n "$(ls -A "$merged")" ]; then
        mkdir -p "$seeds"
        find "$seeds" -type f -delete
        cp "$merged"/* "$seeds"/
        echo "== $t: $(ls "$seeds" | wc -l) inputs, $(cat "$seeds"/* | wc -c) bytes (from $before bytes)"
    else
        echo "== $t: merge failed, corpus left as it was (see $OUT/$t.merge.log)"
        status=1
    fi
    rm -rf "$merged"
done
exit $status
