#!/bin/sh
# Whole-command times of the folder scan against find (hyperfine, one run), peak
# memory per row (/usr/bin/time -v), then the in-process benchmarks.
#
#   bench/scan_bench.sh BUILD_DIR/bin [WORK_DIR]
#
# WORK_DIR keeps the generated trees between runs (default: a new temporary folder).
set -eu

bin=${1:?usage: scan_bench.sh BUILD_DIR/bin [WORK_DIR]}
work=${2:-$(mktemp -d)}
"$bin/scan_bench" --make "$work"
mkdir -p "$work/one" && : > "$work/one/file_00000000001.txt"

hyperfine --warmup 2 --min-runs 10 \
    -n find-flat "find $work/flat -printf '%f\t%s\t%T@\t%C@\n'" \
    -n scan-flat "$bin/scan_bench --hold $work/flat" \
    -n find-tree "find $work/tree -printf '%f\t%s\t%T@\t%C@\n'" \
    -n fd-tree "fdfind -u . $work/tree" \
    -n scan-tree "$bin/scan_bench --hold $work/tree --recursive" \
    --output=null

# Peak memory varies a little from run to run with the threads' share of the rows
# (each thread allocates from an arena of its own): the median of seven.
peak1() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident/ {gsub(/ /, "", $2); print $2}'; }
peak() {
    for i in 1 2 3 4 5 6 7; do peak1 "$@"; done | sort -n | sed -n 4p
}
empty=$(peak "$bin/scan_bench" --empty)
one=$(peak "$bin/scan_bench" --hold "$work/one")
flat=$(peak "$bin/scan_bench" --hold "$work/flat")
rows=100000
echo "peak RSS KiB (medians of 7): empty program $empty, one row $one, $rows rows $flat"
echo "bytes per row above the empty program: $(( (flat - empty) * 1024 / rows ))"
echo "bytes per row above a one-row scan:   $(( (flat - one) * 1024 / rows ))"

"$bin/scan_bench" --dir "$work" --benchmark_min_time=2
if [ -x "$bin/scan_model_bench" ]; then
    "$bin/scan_model_bench" --dir "$work" --benchmark_min_time=2
fi
