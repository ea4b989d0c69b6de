#!/usr/bin/env bash
# Builds the Debian package the way make package does (scripts/build-package, dpkg-buildpackage
# -us -uc -b) into a folder of the build tree, with a maintainer whose name is full of shell and sed
# metacharacters, and checks it as a distribution would: lintian finds no error and no warning, the
# control fields, the games layout, and what it unpacks into a throw-away root runs and validates.
# The package is named after VERSION, CMake's; a changelog that names another is refused.
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
export LC_ALL=C.UTF-8
build=$(cd "$1" && pwd)
version=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(mktemp -d "$build/package-test.XXXXXX")
trap 'rm -rf "$out"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
id=org.quirval.quirval
arch=$(dpkg --print-architecture)

# A maintainer that the build must not be able to misread: a shell substitution, a variable, sed's
# & and slashes, a quote.
name="Zoë O'Brien & \`touch $out/injected\` \$HOME /x/ | * ?"
email='zoe+deb@example.org'
# Bad values stop the build before anything is built.
for bad in "DEBFULLNAME=Zoë
Maintainer: Mallory <m@example.org>|DEBEMAIL=$email" "DEBFULLNAME=Zoë <z@example.org>|DEBEMAIL=$email" \
  "DEBFULLNAME=Zoë (deb)|DEBEMAIL=$email" "DEBFULLNAME=Zoë|DEBEMAIL=zoe" "DEBFULLNAME=|DEBEMAIL=$email"; do
  status=0
  env "${bad%%|*}" "${bad##*|}" "$root/scripts/build-package" "$out/bad" >"$out/bad.log" 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "build-package with ${bad//$'\n'/\\n} exited with $status, not 2"
  [ ! -e "$out/bad/.package-stage" ] || fail "build-package with ${bad//$'\n'/\\n} began a build"
done

# A changelog whose newest entry names another version than CMake's: the build stops at configure time.
skewed=$out/skewed
mkdir -p "$skewed"
excludes=(--exclude=./.git --exclude='./build' --exclude='./build-*' --exclude='./obj-*' --exclude=./node_modules)
case "$out/" in
  "$root"/*) excludes+=("--exclude=./${out#"$root"/}") ;;
esac
tar -C "$root" "${excludes[@]}" -cf - . | tar -C "$skewed" -xf -
{
  printf 'quirval (9.%s) unstable; urgency=medium\n\n  * Another version than CMakeLists.txt names.\n\n' "$version"
  printf ' -- The Quirval developers <quirval@quirval.invalid>  Wed, 23 Dec 2026 08:45:00 +0000\n\n'
  cat "$root/debian/changelog"
} >"$skewed/debian/changelog.new"
mv "$skewed/debian/changelog.new" "$skewed/debian/changelog"
status=0
"$skewed/scripts/build-package" "$out/skewed-out" >"$out/skewed.log" 2>&1 || status=$?
[ "$status" -ne 0 ] && tr -s ' \n' ' ' <"$out/skewed.log" | grep -qF "newest entry is version 9.$version, but CMakeLists.txt's project() says $version" ||
  fail "a changelog naming 9.$version, not $version: build-package exited with $status: $(tail -n 20 "$out/skewed.log")"
[ -z "$(find "$out/skewed-out" -name '*.deb')" ] || fail "a changelog naming 9.$version still gave a package"
rm -rf "$skewed" "$out/skewed-out"

# Built as make package builds it, into build/ of a copy of the tree whose parent folder is this
# test's own: dpkg-buildpackage writes beside the tree it builds, which must be the staging folder,
# never beside the project.
parent=$out/parent
mkdir -p "$parent/quirval"
tar -C "$root" "${excludes[@]}" -cf - . | tar -C "$parent/quirval" -xf -
# A homepage given, as the release job gives its own: without one, Debian 13's lintian warns of the
# metainfo (AppStream 1.0 asks for a homepage).
QUIRVAL_HOMEPAGE_URL=https://example.org/quirval/ \
  DEBFULLNAME=$name DEBEMAIL=$email JOBS=${JOBS:-4} "$parent/quirval/scripts/build-package" "$parent/quirval/build" \
  >"$out/log" 2>&1 || { tail -n 60 "$out/log"; exit 1; }
[ ! -e "$out/injected" ] || fail "the maintainer's name was run as a command"
[ ! -e "$parent/quirval/build/.package-stage" ] || fail "the staging folder was left behind"
stray=$(find "$parent" -mindepth 1 -maxdepth 1 ! -name quirval)
[ -z "$stray" ] || fail "files written beside the project: $stray"
mv "$parent/quirval/build"/quirval*_* "$out"/
rm -rf "${parent:?}"
results=$(cd "$out" && ls quirval*_* | sort | tr '\n' ' ')
[ "$results" = "quirval_${version}_${arch}.buildinfo quirval_${version}_${arch}.changes quirval_${version}_${arch}.deb " ] ||
  fail "build-package left $results"
deb=$out/quirval_${version}_${arch}.deb
[ -f "$deb" ] || { echo "FAIL: no $deb"; exit 1; }

# lintian: no error and no warning; the info and pedantic tags are shown for the record, and none
# of them may be about hardening.
lintian --fail-on error,warning "$deb" "$out/quirval_${version}_${arch}.buildinfo" "$out/quirval_${version}_${arch}.changes" \
  >"$out/lintian" 2>&1 ||
  { fail "lintian:"; cat "$out/lintian"; }
lintian -I --pedantic "$deb" 2>&1 | grep -v 'running with root privileges' | tee "$out/lintian-all" || true
! grep -q 'hardening' "$out/lintian-all" || fail "lintian reports missing hardening"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quirval ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version) (a native package has no Debian revision)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Maintainer)" = "$name <$email>" ] || fail "Maintainer: $(field Maintainer)"
depends=$(field Depends)
for package in libsdl2-2.0-0 libstdc++6 libc6; do
  echo "$depends" | tr ',' '\n' | sed 's/([^)]*)//; s/ //g' | grep -qxF "$package" || fail "Depends lacks $package"
done

# The games policy's layout: the programs in /usr/games, the pages in section 6, the rest in /usr/share.
contents=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
expected=$(printf '%s\n' ./usr/games/quirval ./usr/games/quirval-cli ./usr/share/applications/$id.desktop \
  ./usr/share/metainfo/$id.metainfo.xml ./usr/share/man/man6/quirval.6.gz ./usr/share/man/man6/quirval-cli.6.gz \
  ./usr/share/doc/quirval/copyright ./usr/share/doc/quirval/changelog.gz \
  ./usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/$id.png \
  ./usr/share/icons/hicolor/scalable/apps/$id.svg | sort)
if [ "$contents" != "$expected" ]; then
  fail "package contents differ from the expected files:"
  diff <(echo "$expected") <(echo "$contents") || true
fi

# What the package unpacks works where it lands.
dpkg -x "$deb" "$out/root"
"$out/root/usr/games/quirval-cli" --help >"$out/help" || fail "the packaged quirval-cli --help exited with $?"
grep -q 'quirval-cli' "$out/help" || fail "the packaged quirval-cli --help printed no usage"
[ "$("$out/root/usr/games/quirval-cli" legal e2e4 e7e5 | wc -w)" -eq 29 ] || fail "the packaged quirval-cli gives wrong rules"
desktop-file-validate "$out/root/usr/share/applications/$id.desktop" || fail "the packaged desktop entry is not valid"
grep -qxF 'Exec=/usr/games/quirval' "$out/root/usr/share/applications/$id.desktop" || fail "the desktop entry's Exec"
"$here/installed_checks.sh" "$out/root/usr" || failed=1
zcat "$out/root/usr/share/doc/quirval/changelog.gz" | grep -qxF " -- $name <$email>  Tue, 22 Dec 2026 08:45:00 +0000" ||
  fail "the changelog's trailer does not name the maintainer"
cmp -s <(sed -n '/^ Permission/,$p' "$out/root/usr/share/doc/quirval/copyright" | sed 's/^ //; s/^\.$//' | tr -s '[:space:]' ' ') \
  <(sed -n '/^Permission/,$p' "$root/LICENSE" | tr -s '[:space:]' ' ') || fail "debian/copyright's licence text is not LICENSE's"

[ "$failed" -eq 0 ] && echo "package: $(basename "$deb") ($(stat -c %s "$deb") bytes) with $(echo "$contents" | wc -l) files checked"
exit "$failed"
