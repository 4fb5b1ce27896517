#!/bin/sh
# Start-up of the window to a filled and previewed list of 10,000 files, against the
# command line's preview of the same folder, in one hyperfine run.
#   sh bench/window_bench.sh BUILD/bin
set -eu
bin=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/files" "$work/config"
i=0
while [ $i -lt 10000 ]; do : >"$work/files/IMG_$i.JPG"; i=$((i + 1)); done
export XDG_CONFIG_HOME="$work/config"
"$bin/window_start" "$work/files"
hyperfine --warmup 2 --runs 15 \
  "$bin/window_start $work/files" \
  "$bin/moxtane-cli $work/files"
