#!/bin/sh
# moxtane-cli --list on a slow file system (slowfs: every operation waits DELAY_US, 2 ms
# by default), against find -printf of name, size and two times in the same hyperfine
# run.
#
#   bench/slowfs_bench.sh BUILD_DIR/bin [WORK_DIR]
#
# Environment:
#   FILES=N      files in the listed folder (default 5000)
#   RUNS=N       hyperfine runs per command (default 5)
#   DELAY_US=N   the wait per operation in microseconds (default 2000)
#   PIN='taskset -c 0,1'
#                prefix for both commands
#
# Needs /dev/fuse and fusermount3 (Debian package fuse3), hyperfine and python3. The
# files live in WORK_DIR/source and are listed through WORK_DIR/mount, which is
# unmounted again on exit.
set -eu

bin=${1:?usage: slowfs_bench.sh BUILD_DIR/bin [WORK_DIR]}
work=${2:-$(mktemp -d "${TMPDIR:-/tmp}/moxtane-slowfs.XXXXXX")}
files=${FILES:-5000}
runs=${RUNS:-5}
delay=${DELAY_US:-2000}
pin=${PIN:-}
src=$work/source
mnt=$work/mount

if [ "$(ls "$src" 2>/dev/null | wc -l)" -ne "$files" ]; then
    rm -rf "$src"
    mkdir -p "$src"
    (cd "$src" && seq -f "f%07g.txt" 1 "$files" | xargs touch)
fi
mkdir -p "$mnt"
"$bin/slowfs" --delay-us="$delay" "$src" "$mnt"
trap 'fusermount3 -u "$mnt"' EXIT INT TERM

# The two must list the same entries before their times mean anything.
ours=$("$bin/moxtane-cli" --no-progress --list "$mnt" | wc -l)
if [ "$ours" -ne "$files" ]; then
    echo "moxtane-cli listed $ours entries of $files" >&2
    exit 1
fi

echo "work folder: $work, $files files, ${delay} us per operation; load: $(cut -d' ' -f1-3 /proc/loadavg)"
hyperfine -N --warmup 1 --runs "$runs" --export-json "$work/slowfs.json" \
    -n 'moxtane-cli --list' "$pin $bin/moxtane-cli --no-progress --list $mnt" \
    -n 'find -printf' "$pin find $mnt -maxdepth 1 -printf %f\t%s\t%T@\t%C@\n"
python3 - "$work/slowfs.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
first = results[0]["median"]
for r in results:
    print(f"  median {r['median'] * 1000:9.1f} ms   this/first {r['median'] / first:5.2f}   {r['command']}")
PY
