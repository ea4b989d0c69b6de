#!/usr/bin/env bash
# The version is set once, in CMakeLists.txt's project(); this lists every other place that still
# shows another: debian/changelog's newest entry, the metainfo's newest release (dated as that entry),
# what quirval-cli answers, and any "Quirval X.Y", "quirval-cli X.Y", "quirval_X.Y" or "quirval-X.Y"
# in the sources, tests and documents.
# Usage: version_test.sh SOURCE_DIR QUIRVAL_CLI
set -euo pipefail
export LC_ALL=C.UTF-8
source_dir=$(cd "$1" && pwd)
cli=$2
source "$(dirname "$0")/test_support.sh"

version=$(sed -En 's/^project\(Quirval VERSION ([0-9.]+)[ )].*/\1/p' "$source_dir/CMakeLists.txt")
[ -n "$version" ] || { echo "FAIL: CMakeLists.txt's project() names no VERSION"; exit 1; }

changelog=$source_dir/debian/changelog
[ "$(dpkg-parsechangelog -l "$changelog" -S Version)" = "$version" ] ||
  fail "debian/changelog's newest entry is $(dpkg-parsechangelog -l "$changelog" -S Version), not $version: add an entry (dch -v $version)"
day=$(date -u -d "@$(dpkg-parsechangelog -l "$changelog" -S Timestamp)" +%F)
release=$(grep -m1 -o '<release [^>]*>' "$source_dir/data/org.quirval.quirval.metainfo.xml.in" || true)
[ "$release" = "<release version=\"$version\" date=\"$day\">" ] ||
  fail "the metainfo's newest release is $release, not <release version=\"$version\" date=\"$day\"> (the changelog's day)"

[ "$("$cli" --version)" = "quirval-cli $version" ] || fail "quirval-cli --version prints \"$("$cli" --version)\""
id=$(printf 'uci\nquit\n' | "$cli" uci | grep '^id name ')
[ "$id" = "id name QUIRVAL $version" ] || fail "quirval-cli uci answers \"$id\""

# Every mention in the text files of the source (not the build folders, and not the changelog, which
# keeps the old versions' entries). The dot may be escaped, as in a pattern.
stale=$(cd "$source_dir" &&
  find . \( -name .git -o -name 'build' -o -name 'build-*' -o -name 'obj-*' -o -name node_modules \
    -o -path ./debian/changelog -o -path ./debian/quirval -o -path ./debian/tmp -o -path ./debian/.debhelper \) -prune \
    -o -type f -print0 | sort -z |
  xargs -0 grep -IHnoiE 'quirval(-cli)?[ _-][0-9]+\\?\.[0-9]+' |
  grep -viE ":quirval(-cli)?[ _-]${version//./\\\\?\\.}\$" || true)
[ -z "$stale" ] || fail "these still show another version than $version:
$stale"

[ "$failed" -eq 0 ] && echo "version $version everywhere: CMakeLists.txt, debian/changelog, the metainfo, quirval-cli, the sources and documents"
exit "$failed"
