#!/bin/sh
# moxtane-cli as a whole command, each case against its peer in the same hyperfine run:
#   1. --list of 100,000 files (FILES)  vs find -printf of name, size and two times
#   2. --list of 1,000 folders x 100 files (PER_FOLDER), recursive
#                                       vs the same find over the tree, and fdfind -u
#   3. preview (prefix and numbering)   vs the find of case 1
#   4. --apply of 10,000 renames        vs mmv doing the same renames; with --journal
#   5. --list of 2,000 dated JPEGs      vs exiv2 reading their DateTimeOriginal
#
#   bench/cli_bench.sh BUILD_DIR/bin/moxtane-cli [WORK_DIR]
#
# Environment:
#   RUNS=N       hyperfine runs per command (default 10)
#   PIN='taskset -c 0,1'
#                prefix for every command, to measure on fewer cores
#   BASE=PATH    a second moxtane-cli (an earlier build) measured next to the first
#   CASES='1 2'  only these cases (default all)
#   FILES=N      files in the folder of cases 1 and 3 (default 100000)
#   PER_FOLDER=N files in each of the 1,000 folders of case 2 (default 100)
#
# Generated folders live in WORK_DIR (a new folder under TMPDIR, else /tmp, by
# default); results go to WORK_DIR/*.md and *.json as well as to the terminal, with
# each case's medians and ratios against the first command (moxtane-cli). Needs
# hyperfine, mmv, convert, exiv2, fdfind (Debian package fd-find) and python3.
set -eu

cli=${1:?usage: cli_bench.sh PATH/TO/moxtane-cli [WORK_DIR]}
work=${2:-$(mktemp -d "${TMPDIR:-/tmp}/moxtane-cli-bench.XXXXXX")}
runs=${RUNS:-10}
pin=${PIN:-}
base=${BASE:-}
cases=${CASES:-1 2 3 4 5}
files=${FILES:-100000}
per_folder=${PER_FOLDER:-100}
mkdir -p "$work"
echo "work folder: $work${pin:+, every command run as: $pin ...}"

want() { case " $cases " in *" $1 "*) return 0 ;; *) return 1 ;; esac; }

# hyperfine arguments for moxtane-cli (and BASE when given) with the arguments $2...
ours() { # name args
    name=$1
    shift
    set -- -n "$name" "$pin $cli $*" ${base:+-n} ${base:+"$name (base)"} ${base:+"$pin $base $*"}
    printf '%s\n' "$@"
}

make_files() { # folder count prefix
    rm -rf "$1"
    mkdir -p "$1"
    (cd "$1" && seq -f "$3%06g.txt" 1 "$2" | xargs touch)
}

printf_fmt='%f\t%s\t%T@\t%C@\n'
big=$work/files$files
if want 1 || want 3; then
    [ "$(ls "$big" 2>/dev/null | wc -l)" -eq "$files" ] || make_files "$big" "$files" f
fi

run() { # markdown-name, then hyperfine arguments one per line on standard input
    out=$1
    shift
    # Arguments may hold spaces and tabs but no newlines.
    old_ifs=$IFS
    IFS='
'
    # shellcheck disable=SC2046
    set -- $(cat)
    IFS=$old_ifs
    hyperfine "$@" --export-markdown "$work/$out.md" --export-json "$work/$out.json"
    summary "$work/$out.json"
}

# Medians, and each command's median over the first one's.
summary() {
    python3 - "$1" <<'PY' || true
import json, sys
results = json.load(open(sys.argv[1]))["results"]
first = results[0]["median"]
for r in results:
    print(f"  median {r['median'] * 1000:8.1f} ms   first/this {first / r['median']:5.2f}   {r['command']}")
PY
}

if want 1; then
    { printf '%s\n' -N --warmup 2 --runs "$runs"
      ours 'moxtane-cli --list' --no-progress --list "$big"
      printf '%s\n' -n 'find -printf' "$pin find $big -maxdepth 1 -printf $printf_fmt"; } | run list
fi

if want 2; then
    tree=$work/tree1000x$per_folder
    if [ "$(find "$tree" -type f 2>/dev/null | wc -l)" -ne $((1000 * per_folder)) ]; then
        rm -rf "$tree"
        mkdir -p "$tree"
        (cd "$tree" && seq -f "d%04g" 1 1000 | xargs mkdir)
        for d in "$tree"/d*; do (cd "$d" && seq -f "f%03g.txt" 1 "$per_folder" | xargs touch); done
    fi
    { printf '%s\n' -N --warmup 2 --runs "$runs"
      ours 'moxtane-cli --list, recursive' --no-progress --list -s Selections/Recursive=1 "$tree"
      printf '%s\n' -n 'find -printf' "$pin find $tree -printf $printf_fmt"
      printf '%s\n' -n 'fdfind -u' "$pin fdfind -u . $tree"; } | run tree
fi

if want 3; then
    { printf '%s\n' -N --warmup 2 --runs "$runs"
      ours 'moxtane-cli preview' --no-progress -s Additions/Prefix=p_ -s Auto-Number/Mode=2 \
          -s Auto-Number/Pad=6 "$big"
      printf '%s\n' -n 'find -printf' "$pin find $big -maxdepth 1 -printf $printf_fmt"; } | run preview
fi

if want 4; then
    # Both rename f000001.txt to p_f000001.txt and so on, on a fresh folder each run;
    # the journal's writes and its sync before the first move are the third command's
    # cost over the first.
    ren=$work/files10k
    hyperfine --runs "$runs" --export-markdown "$work/apply.md" --export-json "$work/apply.json" \
        --prepare "rm -rf $ren $work/journal.tsv && mkdir -p $ren && cd $ren && seq -f f%06g.txt 1 10000 | xargs touch" \
        -n 'moxtane-cli --apply' "$pin $cli --no-progress -q --apply -s Additions/Prefix=p_ $ren" \
        -n 'mmv' "$pin mmv '$ren/f*.txt' '$ren/p_f#1.txt'" \
        -n 'moxtane-cli --apply --journal' \
        "$pin $cli --no-progress -q --apply --journal $work/journal.tsv -s Additions/Prefix=p_ $ren" \
        ${base:+-n} ${base:+"moxtane-cli --apply (base)"} \
        ${base:+"$pin $base --no-progress -q --apply -s Additions/Prefix=p_ $ren"} \
        ${base:+-n} ${base:+"moxtane-cli --apply --journal (base)"} \
        ${base:+"$pin $base --no-progress -q --apply --journal $work/journal.tsv -s Additions/Prefix=p_ $ren"}
    summary "$work/apply.json"
fi

if want 5; then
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
    ours_dates=$("$cli" --no-progress --list "$jpg" | cut -f8 | sort | uniq -c)
    theirs=$(exiv2 -g Exif.Photo.DateTimeOriginal -Pv "$jpg"/*.jpg | awk '{print $2" "$3}' \
        | sed 's/:/-/; s/:/-/' | sort | uniq -c)
    if [ "$ours_dates" != "$theirs" ]; then
        echo "moxtane-cli and exiv2 disagree about the dates taken" >&2
        exit 1
    fi
    # exiv2 needs the shell for its file list; hyperfine subtracts the shell's start.
    { printf '%s\n' --warmup 2 --runs "$runs"
      ours 'moxtane-cli --list, JPEGs' --no-progress --list "$jpg"
      printf '%s\n' -n 'exiv2 -g' "$pin exiv2 -g Exif.Photo.DateTimeOriginal -Pv $jpg/*.jpg"; } | run jpeg
fi
