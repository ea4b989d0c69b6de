#!/usr/bin/env bash
# make dist run to its end, in a clone of the tracked files as they stand, and what its release
# promises, read off the files themselves: SHA256SUMS names exactly the three released files, which
# match it; every entry of the source tarball and of the page's zip carries debian/changelog's date;
# the zip's names are in sorted order; the .buildinfo names only the package that is released, with
# its checksum, and lintian finds no error or warning in the two. Skipped outside a git checkout.
# Usage: release_test.sh SOURCE_DIR
set -euo pipefail
export LC_ALL=C.UTF-8
source_dir=$(cd "$1" && pwd)
source "$(dirname "$0")/../support/test_support.sh"
require_git_checkout "$source_dir" release

# The work tree's tracked files as a commit of their own (no ref or file changes), or HEAD when clean;
# the clone shares the checkout's objects, so that commit is there too.
commit=$(git -C "$source_dir" -c user.name=quirval-test -c user.email=quirval-test@quirval.invalid stash create)
[ -n "$commit" ] || commit=$(git -C "$source_dir" rev-parse HEAD)
clone=$work/quirval
git clone -q --shared --no-checkout "$source_dir" "$clone"
git -C "$clone" -c advice.detachedHead=false checkout -q --detach "$commit"
# A make of its own, not a part of the make that runs the tests (its jobserver is not this one's).
status=0
# With a homepage, as the release job makes it (Debian 13's lintian warns of a metainfo without one).
(cd "$clone" && env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL QUIRVAL_HOMEPAGE_URL=https://example.org/quirval/ \
  make dist JOBS="${JOBS:-4}") >"$work/dist.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { tail -n 40 "$work/dist.log"; fail "make dist exited with $status"; exit 1; }
dist=$clone/build/dist

version=$(dpkg-parsechangelog -l "$clone/debian/changelog" -S Version)
epoch=$(dpkg-parsechangelog -l "$clone/debian/changelog" -S Timestamp)
arch=$(dpkg --print-architecture)
tarball=quirval-$version.tar.gz deb=quirval_${version}_$arch.deb zip=quirval-$version-web.zip
buildinfo=quirval_${version}_$arch.buildinfo

# The release folder holds the three, SHA256SUMS and the .buildinfo; SHA256SUMS names the three.
[ "$(ls -A "$dist" | sort)" = "$(printf '%s\n' "$tarball" "$deb" "$zip" "$buildinfo" SHA256SUMS | sort)" ] ||
  fail "the release folder holds $(ls -A "$dist" | tr '\n' ' ')"
[ "$(awk '{print $2}' "$dist/SHA256SUMS" | sort)" = "$(printf '%s\n' "$tarball" "$deb" "$zip" | sort)" ] ||
  fail "SHA256SUMS names $(awk '{print $2}' "$dist/SHA256SUMS" | tr '\n' ' '), not $tarball $deb $zip"
(cd "$dist" && sha256sum --quiet --strict -c SHA256SUMS) >"$work/sums" 2>&1 || fail "sha256sum -c SHA256SUMS: $(cat "$work/sums")"

# Dates: the tarball's to the second, the zip's as DOS time keeps them (local time, here UTC, in
# steps of 2 s), with no extra fields (zipinfo's x), whose own times unzip would take instead.
day=$(date -u -d "@$epoch" '+%F %T')
tar --utc --full-time -tvzf "$dist/$tarball" >"$work/tar-list"
awk -v day="$day" '$4 " " $5 != day' "$work/tar-list" >"$work/tar-dated"
[ -s "$work/tar-list" ] && [ ! -s "$work/tar-dated" ] ||
  fail "$(wc -l <"$work/tar-dated") of $(wc -l <"$work/tar-list") tarball entries not dated $day (debian/changelog's):
$(head -n 5 "$work/tar-dated")"
dos_day=$(date -u -d "@$((epoch - epoch % 2))" '+%Y%m%d.%H%M%S')
TZ=UTC zipinfo -T "$dist/$zip" | awk '/^[-d]/' >"$work/zip-list"
awk -v day="$dos_day" '$7 != day || $5 ~ /x$/' "$work/zip-list" >"$work/zip-dated"
[ -s "$work/zip-list" ] && [ ! -s "$work/zip-dated" ] ||
  fail "$(wc -l <"$work/zip-dated") of $(wc -l <"$work/zip-list") zip entries not dated $dos_day (debian/changelog's):
$(head -n 5 "$work/zip-dated")"
unzip -Z1 "$dist/$zip" >"$work/zip-names"
[ -s "$work/zip-names" ] || fail "the zip lists no entries"
LC_ALL=C sort -c "$work/zip-names" 2>"$work/order" || fail "the zip's names are not in sorted order: $(cat "$work/order")"

# The .buildinfo names the released package alone, with its checksum.
sed -n '/^Checksums-Sha256:/,/^[^ ]/p' "$dist/$buildinfo" | awk 'NF == 3 {print $1 "  " $3}' >"$work/recorded"
[ "$(cat "$work/recorded")" = "$(cd "$dist" && sha256sum "$deb")" ] ||
  fail "the .buildinfo records $(tr '\n' ' ' <"$work/recorded"), not the released $deb alone"
lintian --fail-on error,warning "$dist/$buildinfo" >"$work/lintian" 2>&1 || fail "lintian $buildinfo: $(cat "$work/lintian")"

[ "$failed" -eq 0 ] && echo "release: make dist of $commit; $(stat -c %s "$dist/$tarball") + $(stat -c %s "$dist/$deb") + $(stat -c %s "$dist/$zip") bytes, dated $day, checked"
exit "$failed"
