#!/usr/bin/env bash
# The version is written once, in CMakeLists.txt's project(); the build fills the programs' texts, the
# page and the man pages with it. This checks the places that name it by hand and lists every stray
# one: debian/changelog's newest entry (dpkg names the package after it), the metainfo's newest
# release (dated as that entry), what the programs answer; no version at all in the files the build
# fills or runs (only the changelog and the metainfo's releases keep a history); and in the tests and
# documents, which quote the programs' texts, no other version than this one.
# Usage: version_test.sh SOURCE_DIR VERSION QUIRVAL_CLI QUIRVAL
set -euo pipefail
export LC_ALL=C.UTF-8
source_dir=$(cd "$1" && pwd)
version=$2
cli=$3
game=$4
source "$(dirname "$0")/../support/test_support.sh"

[ "$(sed -En 's/^project\(Quirval VERSION ([0-9.]+)[ )].*/\1/p' "$source_dir/CMakeLists.txt")" = "$version" ] ||
  fail "CMakeLists.txt's project() does not name VERSION $version, the build's"

changelog=$source_dir/debian/changelog
[ "$(dpkg-parsechangelog -l "$changelog" -S Version)" = "$version" ] ||
  fail "debian/changelog's newest entry is $(dpkg-parsechangelog -l "$changelog" -S Version), not $version: add an entry (dch -v $version)"
day=$(date -u -d "@$(dpkg-parsechangelog -l "$changelog" -S Timestamp)" +%F)
metainfo=data/org.quirval.quirval.metainfo.xml.in
release=$(grep -m1 -o '<release [^>]*>' "$source_dir/$metainfo" || true)
[ "$release" = "<release version=\"$version\" date=\"$day\">" ] ||
  fail "the metainfo's newest release is $release, not <release version=\"$version\" date=\"$day\"> (the changelog's day)"

[ "$("$cli" --version)" = "quirval-cli $version" ] || fail "quirval-cli --version prints \"$("$cli" --version)\""
id=$(printf 'uci\nquit\n' | "$cli" uci | grep '^id name ')
[ "$id" = "id name QUIRVAL $version" ] || fail "quirval-cli uci answers \"$id\""
[ "$("$game" --version)" = "quirval $version" ] || fail "quirval --version prints \"$("$game" --version)\""

# The text files of the source, without the build folders, as NUL-separated paths from the top.
sources() {
  cd "$source_dir" &&
    find . \( -name .git -o -name 'build' -o -name 'build-*' -o -name 'obj-*' -o -name node_modules \
      -o -path ./debian/quirval -o -path ./debian/tmp -o -path ./debian/.debhelper \) -prune \
      -o -type f -print0 | sort -z
}
# A program's name and a version, as "QUIRVAL X.Y", "quirval-cli X.Y", "quirval_X.Y" or "quirval-X.Y";
# the dot may be escaped, as in a pattern.
named='quirval(-cli)?[ _-][0-9]+\\?\.[0-9]+'
# This version on its own: after the word version, or quoted, as a tag (v0.2) or a value (=0.2); not
# inside a longer number nor a measure (0.2em).
v=${version//./\\.}
bare="version[ :=]+$v([^0-9a-z.]|\$|\.([^0-9]|\$))|(^|[\"'>=]|[^0-9a-z.]v)$v(\$|[\"'<]|\.([^0-9]|\$))"
# Where the version may be written by hand: the tests and documents, which quote the programs, and the
# history of the changelog and of the metainfo's releases. project() is the one place it is set.
quoting='^\./(tests/|docs/|README\.md:)'
history="^\./debian/changelog:|^\./${metainfo//./\\.}:[0-9]+:.*<release version=|^\./CMakeLists\.txt:[0-9]+:project\(|^\./package-lock\.json:"

stray=$(sources | xargs -0 grep -IHniE "$named|$bare" | grep -vE "$quoting|$history" || true)
[ -z "$stray" ] || fail "these name a version themselves instead of taking project()'s:
$stray"

stale=$(sources | xargs -0 grep -IHnoiE "$named" | grep -E "$quoting" |
  grep -viE ":quirval(-cli)?[ _-]${version//./\\\\?\\.}\$" || true)
[ -z "$stale" ] || fail "these tests and documents still show another version than $version:
$stale"

[ "$failed" -eq 0 ] &&
  echo "version $version: project(), debian/changelog, the metainfo, quirval-cli and quirval; no other in the sources, tests and documents"
exit "$failed"
