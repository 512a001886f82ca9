#!/usr/bin/env bash
# Runs fuzz targets for a set time each and prints, per target, the runs, the coverage reached
# (cov: and ft: of libFuzzer) and the findings.
#
#   campaign.sh BUILD SECONDS OUT [TARGET...]
#
# BUILD holds the fuzz binaries (fuzz_*), OUT receives per target a log, the inputs it found
# (OUT/corpus/<target>, besides the seeds of fuzz/corpus/<target>) and its findings
# (OUT/findings/<target>/crash-*, timeout-*, oom-*, leak-*). One finding does not end a target's
# campaign: with FUZZ_FORK=1 libFuzzer runs it in a child process that it restarts after each
# finding (best for long runs: a restart reloads only part of the corpus); otherwise the target
# is started again from its corpus until its time is up. FUZZ_PARALLEL targets run at once
# (default: all of them). Exit status 1 when anything was found or a target could not run.
#
# libFuzzer replays every seed before it mutates any. The structured script target replays about
# fifteen a second under the sanitizers, so a short campaign would spend its whole time on its
# seeds: it starts from at most 5 * SECONDS of them, drawn anew for each campaign (OUT/seeds/
# <target>), about a third of its time (the tests replay every seed anyway; a half-hour campaign
# takes them all). FUZZ_SEEDS="TARGET=N ..." sets such caps instead ("" for none).
set -u
[ $# -ge 3 ] || { echo "usage: $0 BUILD SECONDS OUT [TARGET...]" >&2; exit 2; }
BUILD=$(cd "$1" && pwd) SECONDS_EACH=$2 OUT=$3
shift 3
FUZZ_SEEDS=${FUZZ_SEEDS-fuzz_script_structured=$((SECONDS_EACH * 5))}
SRC=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for bin in "$BUILD"/fuzz_*; do [ -x "$bin" ] && targets+=("$(basename "$bin")"); done
fi
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $BUILD" >&2; exit 2; }
PARALLEL=${FUZZ_PARALLEL:-${#targets[@]}}
FORK=()
[ "${FUZZ_FORK:-0}" = 1 ] && FORK=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)

# One target for its time; writes OUT/<target>.summary: runs cov ft corpus findings.
run_target() {
    local t=$1 bin="$BUILD/$1" log="$OUT/$1.log"
    local corpus="$OUT/corpus/$t" findings="$OUT/findings/$t"
    mkdir -p "$corpus" "$findings"
    : > "$log"
    local seeds=() all="$SRC/fuzz/corpus/$t" cap=0 word
    for word in $FUZZ_SEEDS; do [ "${word%%=*}" = "$t" ] && cap=${word#*=}; done
    if [ -d "$all" ] && [ "$cap" -gt 0 ] && [ "$(find "$all" -type f | wc -l)" -gt "$cap" ]; then
        local sample="$OUT/seeds/$t"
        rm -rf "$sample"
        mkdir -p "$sample"
        find "$all" -type f | shuf -n "$cap" | xargs -d '\n' cp -t "$sample"
        seeds+=("$sample")
    elif [ -d "$all" ]; then
        seeds+=("$all")
    fi
    local dict=() fork=()
    [ -n "$FORK_FLAGS" ] && read -ra fork <<< "$FORK_FLAGS"
    [ -f "$SRC/fuzz/$t.dict" ] && dict+=("-dict=$SRC/fuzz/$t.dict")
    local end=$(( $(date +%s) + SECONDS_EACH )) runs=0 left error=0
    while left=$(( end - $(date +%s) )); [ "$left" -gt 0 ]; do
        local part="$OUT/$t.part" before
        before=$(find "$findings" -type f | wc -l)
        # -timeout: an input taking over 2 s is a hang; -close_fd_mask=3 keeps the engine's own
        # messages out of the log (libFuzzer's and the sanitizers' reports still come through).
        "$bin" -max_total_time="$left" -timeout=2 -close_fd_mask=3 -print_final_stats=1 \
            -artifact_prefix="$findings/" "${fork[@]}" "${dict[@]}" "$corpus" "${seeds[@]}" > "$part" 2>&1
        local status=$?
        cat "$part" >> "$log"
        local n
        n=$(grep -a '^stat::number_of_executed_units' "$part" | tail -n 1 | awk '{print $2}')
        # A run that ends on a finding prints no final statistics: count what its last status
        # line says.
        [ -n "$n" ] || n=$(grep -aoE '^#[0-9]+' "$part" | tail -n 1 | tr -d '#')
        runs=$(( runs + ${n:-0} ))
        [ "$status" -eq 0 ] && break
        # Stopped without a finding: the target cannot run (a bad option, a missing file).
        if [ "$(find "$findings" -type f | wc -l)" -eq "$before" ]; then
            error=1
            break
        fi
        sleep 1
    done
    rm -f "$OUT/$t.part"
    local last cov ft
    last=$(grep -aE '^#[0-9]+.*cov: ' "$log" | tail -n 1)
    cov=$(sed -nE 's/.*cov: ([0-9]+).*/\1/p' <<< "$last")
    ft=$(sed -nE 's/.*ft: ([0-9]+).*/\1/p' <<< "$last")
    local found
    found=$(find "$findings" -type f | wc -l)
    [ "$error" = 1 ] && found=error
    echo "$runs ${cov:-0} ${ft:-0} $(find "$corpus" -type f | wc -l) $found" > "$OUT/$t.summary"
}

export -f run_target
FORK_FLAGS="${FORK[*]}"
# The targets' temporary files; a run that crashes cannot remove its own.
export TMPDIR="$OUT/tmp"
mkdir -p "$TMPDIR"
export BUILD SECONDS_EACH OUT SRC FORK_FLAGS FUZZ_SEEDS
echo "fuzzing ${#targets[@]} targets for ${SECONDS_EACH}s each, $PARALLEL at once; logs in $OUT"
printf '%s\n' "${targets[@]}" | xargs -P "$PARALLEL" -I{} bash -c 'run_target {}'

rm -rf "$TMPDIR"
status=0 total=0
printf '%-26s %12s %8s %8s %8s %9s\n' target runs cov ft corpus findings
for t in "${targets[@]}"; do
    read -r runs cov ft corpus found < "$OUT/$t.summary"
    printf '%-26s %12s %8s %8s %8s %9s\n' "$t" "$runs" "$cov" "$ft" "$corpus" "$found"
    total=$(( total + runs ))
    if [ "$found" = error ]; then
        status=1
        echo "    could not run; the end of $OUT/$t.log:"
        tail -n 5 "$OUT/$t.log" | sed 's/^/    /'
    elif [ "$found" -gt 0 ]; then
        status=1
        # One line per distinct report, from the log.
        grep -aE '^SUMMARY: |ERROR: ([A-Za-z]+Sanitizer|libFuzzer)|runtime error: ' "$OUT/$t.log" |
            sed -E 's/^==[0-9]+== ?//; s/ on address 0x[0-9a-f]+.*//' | sort | uniq -c | sed 's/^/    /'
        find "$OUT/findings/$t" -type f | sort | sed 's/^/    /'
    fi
done
echo "total runs: $total"
exit $status
