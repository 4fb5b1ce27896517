#!/bin/sh
# test_translations.sh LUPDATE SOURCE
# Every text the code hands to tr() or translate() is in each .ts file with a
# translation that keeps its %-placeholders: lupdate run over the code on copies of
# the files must find nothing new, nothing unfinished.
set -eu
lupdate=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for ts in "$source"/translations/moxtane_*.ts; do
    copy=$work/$(basename "$ts")
    cp "$ts" "$copy"
    (cd "$source" && "$lupdate" -silent -no-obsolete -locations none -tr-function-alias QT_TRANSLATE_NOOP+=ITEM_NOOP,translate+=UserText -I . ui app cli engine filelist ops persist workflow tags -ts "$copy") >"$work/lupdate.log" 2>&1 ||
        { cat "$work/lupdate.log" >&2; exit 1; }
    /usr/bin/python3 - "$copy" "$(basename "$ts")" <<'PY' || failures=$((failures + 1))
import re, sys, xml.etree.ElementTree as ET
path, name = sys.argv[1], sys.argv[2]
bad = []
for context in ET.parse(path).getroot():
    for message in context.iter("message"):
        source = message.find("source").text or ""
        translation = message.find("translation")
        # A text with a count has one translation per plural form.
        forms = [f.text or "" for f in translation.iter("numerusform")] or [translation.text or ""]
        if translation.get("type") in ("unfinished", "vanished", "obsolete") or not all(forms):
            bad.append(f"{context.find('name').text}: untranslated {source!r}")
        elif any(sorted(re.findall(r"%[\dn]", source)) != sorted(re.findall(r"%[\dn]", text))
                 for text in forms):
            bad.append(f"{context.find('name').text}: placeholders differ in {source!r}")
for line in bad:
    print(f"FAIL: {name}: {line}")
sys.exit(1 if bad else 0)
PY
done
[ "$failures" -eq 0 ] || exit 1
echo "translations complete"
