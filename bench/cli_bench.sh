#!/bin/sh
# moxtane-cli as a whole command, each case against its peer in the same hyperfine run:
#   1. --list of 100,000 files          vs find -printf of name, size and two times
#   2. preview (prefix and numbering)   vs the same find
#   3. --apply of 10,000 renames        vs mmv doing the same renames
#   4. --list of 2,000 dated JPEGs      vs exiv2 reading their DateTimeOriginal
#
#   bench/cli_bench.sh BUILD_DIR/bin/moxtane-cli [WORK_DIR]
#
# Generated folders live in WORK_DIR (a new folder under $TMPDIR, else /tmp, by default); results go
# to WORK_DIR/*.md as well as to the terminal. Needs hyperfine, mmv, convert, exiv2.
set -eu

cli=${1:?usage: cli_bench.sh PATH/TO/moxtane-cli [WORK_DIR]}
work=${2:-$(mktemp -d -t moxtane-cli-bench.XXXXXX)}
runs=${RUNS:-10}
mkdir -p "$work"
echo "work folder: $work"

make_files() { # folder count prefix
    rm -rf "$1"
    mkdir -p "$1"
    (cd "$1" && seq -f "$3%06g.txt" 1 "$2" | xargs touch)
}

big=$work/files100k
[ "$(ls "$big" 2>/dev/null | wc -l)" -eq 100000 ] || make_files "$big" 100000 f

hyperfine -N --warmup 2 --runs "$runs" --export-markdown "$work/list.md" \
    -n 'moxtane-cli --list' "$cli --no-progress --list $big" \
    -n 'find -printf' "find $big -maxdepth 1 -printf '%f\t%s\t%T@\t%C@\n'"

hyperfine -N --warmup 2 --runs "$runs" --export-markdown "$work/preview.md" \
    -n 'moxtane-cli preview' \
    "$cli --no-progress -s Additions/Prefix=p_ -s Auto-Number/Mode=2 -s Auto-Number/Pad=6 $big" \
    -n 'find -printf' "find $big -maxdepth 1 -printf '%f\t%s\t%T@\t%C@\n'"

# Both rename f000001.txt to p_f000001.txt and so on, on a fresh folder each run.
ren=$work/files10k
hyperfine --runs "$runs" --export-markdown "$work/apply.md" \
    --prepare "rm -rf $ren && mkdir -p $ren && cd $ren && seq -f f%06g.txt 1 10000 | xargs touch" \
    -n 'moxtane-cli --apply' "$cli --no-progress -q --apply -s Additions/Prefix=p_ $ren" \
    -n 'mmv' "mmv '$ren/f*.txt' '$ren/p_f#1.txt'"

jpg=$work/jpegs
if [ "$(ls "$jpg" 2>/dev/null | wc -l)" -ne 2000 ]; then
    rm -rf "$jpg"
    mkdir -p "$jpg"
    convert -size 64x48 plasma:fractal -quality 85 "$work/seed.jpg"
    exiv2 -M"set Exif.Photo.DateTimeOriginal Ascii 2004:07:15 13:45:09" "$work/seed.jpg"
    i=0
    while [ $i -lt 2000 ]; do
        cp "$work/seed.jpg" "$(printf '%s/img%04d.jpg' "$jpg" $i)"
        i=$((i + 1))
    done
fi
# The two must see the same dates before their times mean anything.
ours=$("$cli" --no-progress --list "$jpg" | cut -f8 | sort | uniq -c)
theirs=$(exiv2 -g Exif.Photo.DateTimeOriginal -Pv "$jpg"/*.jpg | awk '{print $2" "$3}' \
    | sed 's/:/-/; s/:/-/' | sort | uniq -c)
if [ "$ours" != "$theirs" ]; then
    echo "moxtane-cli and exiv2 disagree about the dates taken" >&2
    exit 1
fi
hyperfine --warmup 2 --runs "$runs" --export-markdown "$work/jpeg.md" \
    -n 'moxtane-cli --list' "$cli --no-progress --list $jpg" \
    -n 'exiv2 -g' "exiv2 -g Exif.Photo.DateTimeOriginal -Pv $jpg/*.jpg"
