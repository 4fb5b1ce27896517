#!/bin/sh
# test_package.sh BUILD CPACK
# Builds the Debian package from the build, checks it with lintian (no errors), looks
# at its control data and contents, runs the command
# line from an unpacked copy, then installs and purges it with dpkg in a scratch root
# and checks that nothing is left there.
set -eu
build=$1
cpack=$2
work=$(mktemp -d -t moxtane-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; exit 1; }
deb=$work/out/moxtane_2.1.0.12_amd64.deb
[ -f "$deb" ] || { ls "$work/out" >&2; echo "FAIL: no moxtane_2.1.0.12_amd64.deb" >&2; exit 1; }

lintian --pedantic "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
grep -q '^E: ' "$work/lintian.log" && fail "lintian reports errors"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libpcre3 libqt6core6 libqt6widgets6 libqt6network6; do
    echo "$depends" | grep -q "\b$lib\b" || fail "Depends lacks $lib: $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for f in ./usr/bin/moxtane ./usr/bin/moxtane-cli ./usr/lib/moxtane/libQEV_XP.so \
         ./usr/lib/moxtane/libmoxtane-tagreaders.so \
         ./usr/share/doc/moxtane/copyright ./usr/share/doc/moxtane/changelog.gz \
         ./usr/share/man/man1/moxtane.1.gz ./usr/share/man/man1/moxtane-cli.1.gz \
         ./usr/share/moxtane/help/index.html ./usr/share/moxtane/Tips.txt \
         ./usr/share/applications/io.github.moxtane.Moxtane.desktop \
         ./usr/share/metainfo/io.github.moxtane.Moxtane.metainfo.xml \
         ./usr/share/mime/packages/moxtane.xml ./usr/share/icons/hicolor/scalable/apps/moxtane.svg \
         ./usr/share/icons/hicolor/48x48/apps/moxtane.png; do
    grep -qxF "$f" "$work/contents" || fail "the package lacks $f"
done

# The unpacked copy runs from where it lies and finds its companion library there.
dpkg-deb -x "$deb" "$work/unpacked"
cli=$work/unpacked/usr/bin/moxtane-cli
"$cli" --version | grep -qx 'moxtane-cli 2.1.0.12' || fail "--version of the unpacked copy"
mkdir "$work/folder"
for n in 10 2 1; do : >"$work/folder/IMG_$n.JPG"; done
names=$(LD_LIBRARY_PATH= "$cli" --logical --list "$work/folder" | cut -f2 | tr '\n' ' ') || fail "--logical exits $?"
[ "$names" = "IMG_1.JPG IMG_2.JPG IMG_10.JPG " ] || fail "--logical order: $names"
err=$(LANGUAGE= LD_LIBRARY_PATH= "$cli" --tags "$work/folder/IMG_1.JPG" 2>&1 >/dev/null)
case $err in *"could not be loaded"*) fail "--tags of the unpacked copy: $err" ;; esac


# A real install and purge, in a root and a package database of their own. The
# maintainer scripts run outside the root; the ldconfig they call is a stand-in that
# only notes the call, so the machine's library cache is not touched.
root=$work/root admin=$work/admin
mkdir -p "$root" "$admin/updates" "$admin/info" "$admin/triggers" "$work/stub"
: >"$admin/status"
: >"$admin/available"
printf '#!/bin/sh\necho ldconfig >>"%s"\n' "$work/stub.log" >"$work/stub/ldconfig"
chmod +x "$work/stub/ldconfig"
dpkg_() {
    PATH="$work/stub:$PATH" dpkg --instdir="$root" --admindir="$admin" --force-not-root \
        --force-script-chrootless --log=/dev/null "$@"
}
dpkg_ --force-depends -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i"; }
[ -x "$root/usr/bin/moxtane" ] || fail "dpkg -i did not install the window"
"$root/usr/bin/moxtane-cli" --version >/dev/null || fail "the installed moxtane-cli does not run"
dpkg_ -P moxtane >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -P"; }
left=$(find "$root" -mindepth 1)
[ -z "$left" ] || fail "purging left behind: $left"

[ "$failures" -eq 0 ] || exit 1
echo "package checked"
