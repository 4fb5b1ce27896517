#!/bin/sh
# test_install.sh BUILD CMAKE SOURCE
set -eu
build=$1
cmake=$2
source=$3
stage=$(mktemp -d -t moxtane-stage-XXXXXX)
trap 'rm -rf "$stage"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

"$cmake" --install "$build" --prefix "$stage/usr" >"$stage/install.log" || { cat "$stage/install.log" >&2; exit 1; }
share=$stage/usr/share

for f in bin/moxtane bin/moxtane-cli lib/moxtane/libQEV_XP.so lib/moxtane/libmoxtane-tagreaders.so \
         share/moxtane/Tips.txt \
         share/moxtane/help/index.html share/moxtane/help/keywords.html share/moxtane/help/search.html \
         share/moxtane/help/symbols.html share/moxtane/help/dates.html share/moxtane/help/commandline.html \
         share/man/man1/moxtane.1 share/man/man1/moxtane-cli.1 \
         share/applications/io.github.moxtane.Moxtane.desktop share/mime/packages/moxtane.xml \
         share/metainfo/io.github.moxtane.Moxtane.metainfo.xml \
         share/icons/hicolor/scalable/apps/moxtane.svg; do
    [ -s "$stage/usr/$f" ] || fail "$f is not installed"
done
for size in 16 22 24 32 48 64 128 256; do
    png=$share/icons/hicolor/${size}x${size}/apps/moxtane.png
    # The PNG header holds width and height at bytes 16 to 23.
    dims=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null | tr -s ' ' | sed 's/^ //')
    expected="0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))"
    [ "$dims" = "$expected" ] || fail "icon ${size}x${size} is $dims"
done

# Every page the manual links to is there.
help=$share/moxtane/help
for target in $(cat "$help"/*.html | grep -o 'href="[^"#:]*' | sed 's/^href="//' | sort -u); do
    [ -f "$help/$target" ] || fail "the manual links to $target, which is missing"
done

desktop-file-validate "$share/applications/io.github.moxtane.Moxtane.desktop" || fail "desktop entry does not validate"
grep -qx 'MimeType=application/x-moxtane-favourites;' "$share/applications/io.github.moxtane.Moxtane.desktop" || fail "desktop entry lacks the MIME type"
grep -q '^Exec=moxtane %F$' "$share/applications/io.github.moxtane.Moxtane.desktop" || fail "desktop entry Exec"

# The software centre's entry: valid, and naming the desktop entry and the type.
metainfo=$share/metainfo/io.github.moxtane.Moxtane.metainfo.xml
appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli validate"
for want in '<launchable type="desktop-id">io.github.moxtane.Moxtane.desktop</launchable>' \
            '<mediatype>application/x-moxtane-favourites</mediatype>' \
            '<binary>moxtane</binary>' '<binary>moxtane-cli</binary>'; do
    grep -qF "$want" "$metainfo" || fail "metainfo lacks $want"
done
# Each picture it names is in data/screenshots/, at the size it gives.
sed -n 's|.*width="\([0-9]*\)" height="\([0-9]*\)">[^<]*/\([^</]*\)</image>.*|\1 \2 \3|p' "$metainfo" |
while read -r w h name; do
    png=$source/data/screenshots/$name
    # The PNG header holds width and height as big-endian numbers at bytes 16 to 23.
    dims=$(od -An -tu4 --endian=big -j16 -N8 "$png" 2>/dev/null | tr -s ' ' | sed 's/^ //')
    [ "$dims" = "$w $h" ] || { echo "FAIL: screenshot $name is '$dims', metainfo says $w x $h" >&2; exit 1; }
    echo "$name"
done >"$stage/shots" || fail "screenshots"
[ "$(wc -l <"$stage/shots")" -ge 1 ] || fail "metainfo names no screenshot"

# The file managers' menu entries. Dolphin's service menu is a desktop file of KDE's own
# type Service: the validator's only complaints may be the keys it knows for
# applications alone.
menu=$share/kio/servicemenus/moxtane.desktop
[ -s "$menu" ] || fail "the Dolphin service menu is not installed"
desktop-file-validate "$menu" >"$stage/menu.log" 2>&1 || true
grep -v -e 'but the type is "Service" while this key is only valid for type "Application"' \
    "$stage/menu.log" >"$stage/menu.rest" || true
[ -s "$stage/menu.rest" ] && { cat "$stage/menu.rest" >&2; fail "the service menu does not validate"; }
grep -qx 'Type=Service' "$menu" || fail "the service menu is no Service"
grep -qx 'Actions=renameWithMoxtane;' "$menu" && grep -qx '\[Desktop Action renameWithMoxtane\]' "$menu" ||
    fail "the service menu's action is not defined"
grep -qx 'Exec=moxtane %F' "$menu" || fail "the service menu does not pass the selection"
nemo=$share/nemo/actions/moxtane.nemo_action
[ "$(head -n 1 "$nemo" 2>/dev/null)" = "[Nemo Action]" ] || fail "the Nemo action is missing or has no [Nemo Action] group"
for key in 'Name=' 'Exec=moxtane %F' 'Selection=notnone' 'Extensions=any;'; do
    grep -q "^$key" "$nemo" || fail "the Nemo action lacks $key"
done
script=$share/moxtane/rename-with-moxtane
[ -x "$script" ] || fail "the Nautilus and Thunar script is not installed as a program"
sh -n "$script" || fail "the Nautilus and Thunar script does not parse"

xmllint --noout "$share/mime/packages/moxtane.xml" || fail "MIME file is not well-formed"
# The desktop's own database tool reads the file and maps *.qev to the type.
update-mime-database "$share/mime" >"$stage/mime.log" 2>&1 || { cat "$stage/mime.log" >&2; fail "update-mime-database refused the MIME file"; }
grep -q 'application/x-moxtane-favourites:\*\.qev' "$share/mime/globs2" 2>/dev/null || fail "*.qev is not mapped to the favourites type"

for page in moxtane moxtane-cli; do
    out=$(MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1" 2>"$stage/man.err") || fail "man -l $page.1"
    [ -s "$stage/man.err" ] && { cat "$stage/man.err" >&2; fail "man reports warnings on $page.1"; }
    echo "$out" | grep -q 'NAME' || fail "$page.1 has no NAME section"
    echo "$out" | grep -q "$page - " || fail "$page.1 does not name $page"
done
man -l "$share/man/man1/moxtane-cli.1" 2>/dev/null | grep -q -- '--logical' || fail "moxtane-cli.1 lacks --logical"

# The installed command finds the companion library in ../lib/moxtane, also once the
# whole tree is moved somewhere else.
folder=$stage/folder
mkdir "$folder"
for n in 10 2 1; do : >"$folder/IMG_$n.JPG"; done
expected=$(printf 'IMG_1.JPG\nIMG_2.JPG\nIMG_10.JPG')
cp -a "$stage/usr" "$stage/moved"
for prefix in "$stage/usr" "$stage/moved"; do
    names=$("$prefix/bin/moxtane-cli" --logical --list "$folder" | cut -f2) || fail "$prefix/bin/moxtane-cli --logical exits $?"
    [ "$names" = "$expected" ] || fail "--logical order from $prefix: $names"
    # The tag readers' module is found the same way.
    err=$(LANGUAGE= LD_LIBRARY_PATH= "$prefix/bin/moxtane-cli" --tags "$folder/IMG_1.JPG" 2>&1 >/dev/null)
    case $err in *"could not be loaded"*) fail "--tags from $prefix: $err" ;; esac
done
# Without the library beside it (a copy of the program alone), --logical is refused.
mkdir "$stage/alone"
cp "$stage/usr/bin/moxtane-cli" "$stage/alone/"
if LD_LIBRARY_PATH= "$stage/alone/moxtane-cli" --logical --list "$folder" >/dev/null 2>&1; then
    fail "a lone copy claims logical sorting"
fi
"$stage/usr/bin/moxtane-cli" --version | grep -qx 'moxtane-cli 2.1.0.12' || fail "--version"

[ "$failures" -eq 0 ] || exit 1
echo "install stage checked"
