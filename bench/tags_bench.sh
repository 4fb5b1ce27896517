#!/bin/sh
# Names from tags over 2,000 files: the command line's preview with
# <Model>_<Taken:%Y%m%d> over JPEGs against exiftool and exiv2 printing the same two
# values, and <Artist> - <Title> over MP3s against exiftool; one hyperfine run per
# folder, medians and ratios printed at the end.
#
#   sh bench/tags_bench.sh BUILD_DIR/bin [WORK_DIR]
#
# Needs exiftool, exiv2 and hyperfine (scripts/install-deps --bench).
set -eu

bin=${1:?usage: tags_bench.sh BUILD_DIR/bin [WORK_DIR]}
work=${2:-$(mktemp -d)}
count=${COUNT:-2000}
runs=${RUNS:-10}
cli=$bin/moxtane-cli

if [ "$(ls "$work/jpegs" 2>/dev/null | wc -l)" -ne "$count" ] ||
    [ "$(ls "$work/mp3s" 2>/dev/null | wc -l)" -ne "$count" ]; then
    QT_QPA_PLATFORM=offscreen "$bin/tag_fixtures" "$work" "$count"
fi

# Photos of one day get one name (a conflict, exit status 1): -i lets hyperfine time them.
# Quoted for the shell that hyperfine (and eval below) runs the command in.
photos="-s Tags/Enabled=1 -s Filename/Mode=2 -s 'Filename/Fixed=<Model>_<Taken:%Y%m%d>'"
songs="-s Tags/Enabled=1 -s Filename/Mode=2 -s 'Filename/Fixed=<Artist> - <Title>'"

# The names must hold the values before their times mean anything.
eval "$cli $photos $work/jpegs" | head -1 | grep -q 'HX 100_20040701.jpg' ||
    { echo "photo names lack their tags" >&2; exit 1; }
eval "$cli $songs $work/mp3s" | head -1 | grep -q 'Artist 0 - Title 0.mp3' ||
    { echo "song names lack their tags" >&2; exit 1; }

hyperfine -i --warmup 2 --runs "$runs" --export-json "$work/photos.json" \
    -n moxtane-cli "$cli $photos $work/jpegs" \
    -n exiftool "exiftool -q -p '\$Model_\$DateTimeOriginal' $work/jpegs" \
    -n exiv2 "exiv2 -g Exif.Image.Model -g Exif.Photo.DateTimeOriginal -Pv $work/jpegs/*.jpg"
hyperfine -i --warmup 2 --runs "$runs" --export-json "$work/songs.json" \
    -n moxtane-cli "$cli $songs $work/mp3s" \
    -n exiftool "exiftool -q -p '\$Artist - \$Title' $work/mp3s"

for case in photos songs; do
    python3 - "$work/$case.json" "$case" <<'PY'
import json, sys
results = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
ours = results.pop("moxtane-cli")
for name, median in results.items():
    print(f"{sys.argv[2]}: moxtane-cli {ours * 1000:.1f} ms, {name} {median * 1000:.1f} ms, ratio {ours / median:.3f}")
PY
done
