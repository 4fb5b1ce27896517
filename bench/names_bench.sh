#!/bin/sh
# moxtane-cli taking 100,000 new names from a file (--names-from) and from CSV rows
# (--csv), against the plain preview of the same folder (a prefix):
#
#   bench/names_bench.sh BUILD_DIR/bin/moxtane-cli [WORK_DIR]
#
# RUNS=N sets the runs per command (default 10), PIN='taskset -c 0,1' a prefix for every
# command. Prints the medians and each one's ratio to the plain preview. Needs python3.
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

# The three commands take turns, run by run, so that a load on the machine that comes
# and goes falls on all of them alike; wall and CPU time (user + system) per command.
python3 - "$runs" "$pin" "$cli" "$folder" "$work" <<'PY'
import os, statistics, subprocess, sys, time
runs, pin, cli, folder, work = int(sys.argv[1]), sys.argv[2].split(), sys.argv[3], sys.argv[4], sys.argv[5]
commands = [
    ("preview", pin + [cli, "-s", "Additions/Prefix=x", folder]),
    ("names-from", pin + [cli, "--names-from", work + "/names.txt", folder]),
    ("csv", pin + [cli, "--csv", work + "/names.csv", folder]),
]
wall = {name: [] for name, _ in commands}
cpu = {name: [] for name, _ in commands}
for run in range(runs + 2):
    for name, argv in commands:
        before = os.times()
        start = time.monotonic()
        subprocess.run(argv, stdout=subprocess.DEVNULL, check=True)
        elapsed = time.monotonic() - start
        after = os.times()
        if run >= 2:  # two warm-up rounds
            wall[name].append(elapsed)
            cpu[name].append(after.children_user - before.children_user +
                             after.children_system - before.children_system)
base_wall = statistics.median(wall["preview"])
base_cpu = statistics.median(cpu["preview"])
for name, _ in commands:
    w, c = statistics.median(wall[name]), statistics.median(cpu[name])
    print("%-12s wall %7.1f ms  %.2f x preview   cpu %7.1f ms  %.2f x preview"
          % (name, w * 1000, w / base_wall, c * 1000, c / base_cpu))
PY
