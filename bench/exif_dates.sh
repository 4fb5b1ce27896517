#!/bin/sh
# Date taken of 2,000 JPEG files: our reader against exiv2 and exiftool, in one
# hyperfine run on the same folder, with "open and read the first 64 KiB of each
# file" as the floor.
#
#   bench/exif_dates.sh BUILD_DIR/bin/exif_dates [WORK_DIR]
#
# Needs convert (ImageMagick), exiftool, exiv2 and hyperfine.
set -eu

exe=${1:?usage: exif_dates.sh PATH/TO/exif_dates [WORK_DIR]}
work=${2:-$(mktemp -d)}
count=2000
dir=$work/jpegs
mkdir -p "$dir"

if [ "$(ls "$dir" | wc -l)" -ne "$count" ]; then
    rm -f "$dir"/*.jpg
    convert -size 64x48 plasma:fractal -quality 85 "$work/seed.jpg"
    args=$work/args.txt
    : > "$args"
    i=0
    while [ $i -lt $count ]; do
        name=$(printf 'img%04d.jpg' $i)
        cp "$work/seed.jpg" "$dir/$name"
        # Distinct dates: one per minute from 2004:07:15 00:00:00 on.
        day=$((15 + i / 1440)); hour=$((i / 60 % 24)); minute=$((i % 60))
        printf -- '-DateTimeOriginal=2004:07:%02d %02d:%02d:%02d\n-overwrite_original\n%s\n-execute\n' \
            $day $hour $minute $((i % 60)) "$dir/$name" >> "$args"
        i=$((i + 1))
    done
    exiftool -q -@ "$args" > /dev/null
fi

# The three readers must agree before their times mean anything.
ours=$("$exe" "$dir" 2>/dev/null | sort | awk '{print $2" "$3}')
theirs=$(exiv2 -g Exif.Photo.DateTimeOriginal -Pv "$dir"/*.jpg | awk '{print $2" "$3}')
if [ "$ours" != "$theirs" ]; then
    echo "exif_dates and exiv2 disagree" >&2
    exit 1
fi
echo "$(echo "$ours" | sort -u | wc -l) distinct dates in $count files"

hyperfine --warmup 3 --min-runs 10 \
    -n exif_dates "$exe $dir" \
    -n exiv2 "exiv2 -g Exif.Photo.DateTimeOriginal -Pv $dir/*.jpg" \
    -n exiftool "exiftool -fast2 -DateTimeOriginal $dir" \
    -n read-64KiB "head -q -c 65536 $dir/*.jpg"
