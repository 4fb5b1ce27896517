#!/bin/sh
# Peak memory per row (/usr/bin/time -v, median of RUNS) of the command line's --list and
# preview, and of the window started on the folder, above the same program on a folder
# of one file, at 100,000 and 1,000,000 files:
#
#   bench/memory_bench.sh BUILD_DIR/bin [WORK_DIR]
#
# RUNS=N runs per figure (default 5), SIZES='100000 1000000' the folder sizes. The
# folders stay in WORK_DIR (a new folder under TMPDIR, else /tmp, by default).
set -eu

bin=${1:?usage: memory_bench.sh BUILD_DIR/bin [WORK_DIR]}
work=${2:-$(mktemp -d "${TMPDIR:-/tmp}/moxtane-memory-bench.XXXXXX")}
runs=${RUNS:-5}
sizes=${SIZES:-100000 1000000}
mkdir -p "$work/one" "$work/config"
: >"$work/one/a.txt"
export XDG_CONFIG_HOME="$work/config"

peak1() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident/ {gsub(/ /, "", $2); print $2}'; }
peak() { # the median of $runs peaks, KiB
    i=0
    while [ $i -lt "$runs" ]; do peak1 "$@"; i=$((i + 1)); done | sort -n | sed -n "$(((runs + 1) / 2))p"
}

preview="-s Additions/Prefix=p_ -s Auto-Number/Mode=2 -s Auto-Number/Pad=6"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for n in $sizes; do
    folder=$work/files$n
    [ "$(ls "$folder" 2>/dev/null | wc -l)" -eq "$n" ] || {
        rm -rf "$folder" && mkdir -p "$folder" && (cd "$folder" && seq -f "f%07g.txt" 1 "$n" | xargs touch)
    }
    for what in list preview window; do
        case $what in
        list) set -- "$bin/moxtane-cli" --no-progress --list ;;
        # shellcheck disable=SC2086
        preview) set -- "$bin/moxtane-cli" --no-progress $preview ;;
        window) set -- "$bin/window_start" ;;
        esac
        base=$(peak "$@" "$work/one")
        full=$(peak "$@" "$folder")
        echo "$what, $n files: $full KiB, one file $base KiB, $(((full - base) * 1024 / n)) bytes per row"
    done
done
