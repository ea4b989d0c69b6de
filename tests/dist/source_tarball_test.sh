#!/usr/bin/env bash
# The release's source tarball (scripts/dist-source, as make dist makes it) of the tracked files as
# they stand, changes included: the same bytes when made twice, exactly the committed files under
# quirval-VERSION/ owned by root, and, unpacked in an empty folder, a tree from which the programs and
# the unit tests build (warnings as errors) and the unit tests pass. Skipped outside a git checkout
# (a tree unpacked from the tarball has no history to archive).
# Usage: source_tarball_test.sh SOURCE_DIR
set -euo pipefail
export LC_ALL=C.UTF-8
source_dir=$(cd "$1" && pwd)
source "$(dirname "$0")/../support/test_support.sh"
require_git_checkout "$source_dir" source_tarball

# The work tree's tracked files as a commit of their own (no ref or file changes), or HEAD when clean.
commit=$(git -C "$source_dir" -c user.name=quirval-test -c user.email=quirval-test@quirval.invalid stash create)
[ -n "$commit" ] || commit=$(git -C "$source_dir" rev-parse HEAD)
tarball=$("$source_dir/scripts/dist-source" "$work/first" "$commit")
(cd "$work" && umask 077 && TZ=Pacific/Kiritimati "$source_dir/scripts/dist-source" "$work/second" "$commit" >/dev/null)
cmp -s "$tarball" "$work/second/$(basename "$tarball")" || fail "two tarballs of the same commit differ"
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
[ "$(basename "$tarball")" = "quirval-$version.tar.gz" ] || fail "the tarball is named $(basename "$tarball")"

# Nothing generated and nothing ignored: the entries are the commit's files, under one folder.
diff <(tar -tzf "$tarball" | grep -v '/$' | sort) \
  <(git -C "$source_dir" ls-tree -r --name-only "$commit" | sed "s|^|quirval-$version/|" | sort) >"$work/names.diff" ||
  { fail "the tarball's files are not the commit's:"; head -n 20 "$work/names.diff"; }
owners=$(tar -tvzf "$tarball" | awk '{print $2}' | sort -u)
[ "$owners" = root/root ] || fail "entries owned by $owners"

mkdir "$work/unpacked"
tar -C "$work/unpacked" -xzf "$tarball"
tree=$work/unpacked/quirval-$version
cmake -S "$tree" -B "$tree/build-unit" -G Ninja -DQUIRVAL_WERROR=ON -DCMAKE_BUILD_TYPE=Release -DQUIRVAL_BENCH=OFF \
  >"$work/configure.log" 2>&1 || { tail -n 30 "$work/configure.log"; fail "cmake could not configure the unpacked tree"; exit 1; }
cmake --build "$tree/build-unit" -j "${JOBS:-4}" >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log"; fail "the unpacked tree does not build"; exit 1; }
ctest --test-dir "$tree/build-unit" -L unit -j "${JOBS:-4}" >"$work/ctest.log" 2>&1 ||
  { grep -F '***' "$work/ctest.log" | head -n 30; fail "the unit tests fail in the unpacked tree"; }

[ "$failed" -eq 0 ] && echo "source_tarball: $(basename "$tarball") ($(stat -c %s "$tarball") bytes) of $commit: $(grep -m1 "tests passed" "$work/ctest.log")"
exit "$failed"
