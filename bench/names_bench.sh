#!/bin/sh
# moxtane-cli taking 100,000 new names from a file (--names-from) and from CSV rows
# (--csv), against the plain preview of the same folder (a prefix), in one hyperfine run:
#
#   bench/names_bench.sh BUILD_DIR/bin/moxtane-cli [WORK_DIR]
#
# RUNS=N sets the runs per command (default 10), PIN='taskset -c 0,1' a prefix for every
# command. Prints the medians and each one's ratio to the plain preview. Needs hyperfine
# and python3.
set -eu

cli=${1:?usage: names_bench.sh PATH/TO/moxtane-cli [WORK_DIR]}
work=${2:-$(mktemp -d "${TMPDIR:-/tmp}/moxtane-names-bench.XXXXXX")}
runs=${RUNS:-10}
pin=${PIN:-}
folder="$work/files"
if [ ! -d "$folder" ]; then
    mkdir -p "$folder"
    python3 - "$folder" "$work" <<'PY'
import os, sys
folder, work = sys.argv[1], sys.argv[2]
names = ["IMG_%06d.JPG" % i for i in range(100000)]
for name in names:
    open(os.path.join(folder, name), "wb").close()
# List order is name order: the new names go in the same order.
with open(os.path.join(work, "names.txt"), "w") as f:
    f.writelines("holiday %06d.jpg\n" % i for i in range(len(names)))
with open(os.path.join(work, "names.csv"), "w") as f:
    f.writelines('%s,"holiday, %06d.jpg"\r\n' % (n, i) for i, n in enumerate(names))
PY
    # A folder changed this second is read again by every status pass; let it rest.
    sleep 2
fi

hyperfine --runs "$runs" --warmup 2 --export-json "$work/names.json" \
    -n preview "$pin $cli -s Additions/Prefix=x $folder" \
    -n names-from "$pin $cli --names-from $work/names.txt $folder" \
    -n csv "$pin $cli --csv $work/names.csv $folder" >/dev/null
python3 - "$work/names.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
base = results[0]["median"]
for r in results:
    print("%-12s median %7.1f ms   %.2f x preview" % (r["command"], r["median"] * 1000, r["median"] / base))
PY
