#!/bin/sh
# moxtane-cli --apply with a journal on a slow file system (slowfs, every operation waits
# DELAY_US), against mmv in the same hyperfine run: FILES files get the prefix "x_", in one
# folder or spread over FOLDERS sub-folders. Each timing run starts from a fresh copy.
# With FS=local the same runs go to a folder of WORK_DIR's own file system.
#
#   bench/slowfs_run_bench.sh BUILD_DIR/bin [WORK_DIR]
#
# Environment:
#   LAYOUT=folder|tree  one folder (default), or FOLDERS sub-folders listed recursively
#   FILES=N             files in all (default 10000)
#   FOLDERS=N           sub-folders of the tree (default 16)
#   RUNS=N              hyperfine runs per command (default 5)
#   DELAY_US=N          the wait per operation in microseconds (default 2000)
#   FLIGHT=N            --moves-in-flight for moxtane-cli (default: the file system decides)
#   FS=slow|local       through slowfs (default), or straight on WORK_DIR
#   SERVER_THREADS=N    requests slowfs serves at once (default: libfuse's, 10); a share
#                       serves more
#
# Needs /dev/fuse and fusermount3 (Debian package fuse3), hyperfine, mmv and python3.
set -eu

bin=${1:?usage: slowfs_run_bench.sh BUILD_DIR/bin [WORK_DIR]}
work=${2:-$(mktemp -d "${TMPDIR:-/tmp}/moxtane-slowrun.XXXXXX")}
layout=${LAYOUT:-folder}
files=${FILES:-10000}
folders=${FOLDERS:-16}
runs=${RUNS:-5}
delay=${DELAY_US:-2000}
flight=${FLIGHT:+--moves-in-flight $FLIGHT}
src=$work/source
mnt=$work/mount
template=$work/template
journal=$work/journal.tsv

rm -rf "$template" "$src"
mkdir -p "$template" "$src" "$mnt"
if [ "$layout" = tree ]; then
    per=$((files / folders))
    for d in $(seq -f 'd%03g' 1 "$folders"); do
        mkdir "$template/$d"
        (cd "$template/$d" && seq -f 'file%07g.dat' 1 "$per" | xargs touch)
    done
    files=$((per * folders))
    recursive="-s Selections/Recursive=1"
    pattern="'*/*' '#1/x_#2'"
else
    (cd "$template" && seq -f 'file%07g.dat' 1 "$files" | xargs touch)
    recursive=
    pattern="'*' 'x_#1'"
fi
if [ "${FS:-slow}" = local ]; then
    mnt=$src
    delay=0
else
    "$bin/slowfs" --delay-us="$delay" "$src" "$mnt" ${SERVER_THREADS:+-o max_threads=$SERVER_THREADS}
    trap 'fusermount3 -u "$mnt"' EXIT INT TERM
fi

fresh="rm -rf '$src/t' '$journal' && cp -a '$template' '$src/t'"
ours="'$bin/moxtane-cli' --apply --no-progress $flight --journal '$journal' -s Selections/Folders=0 $recursive -s Additions/Prefix=x_ '$mnt/t'"
theirs="cd '$mnt/t' && mmv $pattern"

# Both must rename every file before their times mean anything.
check() {
    n=$(find "$src/t" -type f -name 'x_*' | wc -l)
    if [ "$n" -ne "$files" ]; then
        echo "$1 renamed $n files of $files" >&2
        exit 1
    fi
}
sh -c "$fresh" && sh -c "$ours" >/dev/null && check moxtane-cli
sh -c "$fresh" && sh -c "$theirs" && check mmv

echo "work folder: $work, ${FS:-slow}, $layout, $files files, ${delay} us per operation, server threads ${SERVER_THREADS:-default}; load before: $(cut -d' ' -f1-3 /proc/loadavg)"
hyperfine --warmup 0 --runs "$runs" --export-json "$work/slowrun.json" \
    --prepare "$fresh" -n 'moxtane-cli --apply' "$ours" \
    --prepare "$fresh" -n mmv "$theirs"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$work/slowrun.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
first = results[0]["median"]
for r in results:
    print(f"  median {r['median']:8.2f} s   this/first {r['median'] / first:5.2f}   {r['command']}")
print(f"moxtane-cli / mmv (medians): {first / results[1]['median']:.3f}")
PY
