#!/usr/bin/env bash
# make dist RELEASE_TAG=... (as CI releases a tag) refuses, before it builds anything, a tag that does
# not name debian/changelog's version, a tag on another commit, and a tag that does not exist. In a
# throw-away clone, whose tags are its own, with this tree's scripts. Skipped outside a git checkout.
# Usage: release_tag_test.sh SOURCE_DIR
set -euo pipefail
export LC_ALL=C.UTF-8
source_dir=$(cd "$1" && pwd)
source "$(dirname "$0")/../support/test_support.sh"
require_git_checkout "$source_dir" release_tag

clone=$work/clone
git clone -q "$source_dir" "$clone"
git -C "$clone" checkout -q --detach "$(git -C "$source_dir" rev-parse HEAD)"
cp "$source_dir"/scripts/dist* "$clone/scripts/"
version=$(dpkg-parsechangelog -l "$clone/debian/changelog" -S Version)
# HEAD is tagged with another version; the right name is on an empty commit after it, which is then
# left again so that it tags another commit than the one released.
git -C "$clone" tag "v9.$version" HEAD
git -C "$clone" -c user.name=quirval-test -c user.email=quirval-test@quirval.invalid commit -q --allow-empty -m later
git -C "$clone" tag "v$version" HEAD
git -C "$clone" checkout -q --detach HEAD~1

# Each case: the tag, then the words its refusal must hold.
cases=("v9.$version|does not name version $version"
  "v$version|is not on HEAD"
  "v$version.1|does not name version $version"
  "$version|does not name version $version")
for case in "${cases[@]}"; do
  tag=${case%%|*} words=${case#*|}
  status=0
  (cd "$clone" && RELEASE_TAG=$tag bash scripts/dist "$work/out" >"$work/log" 2>&1) || status=$?
  [ "$status" -eq 2 ] || fail "RELEASE_TAG=$tag: exit status $status, not 2"
  grep -qF "$words" "$work/log" || fail "RELEASE_TAG=$tag: the message lacks \"$words\": $(cat "$work/log")"
  [ ! -e "$work/out" ] || fail "RELEASE_TAG=$tag: began a release"
done
# The missing tag: named like the version but absent.
git -C "$clone" tag -d "v$version" >/dev/null
status=0
(cd "$clone" && RELEASE_TAG=v$version bash scripts/dist "$work/out" >"$work/log" 2>&1) || status=$?
[ "$status" -eq 2 ] && grep -qF "there is no tag v$version" "$work/log" || fail "a missing tag: status $status, $(cat "$work/log")"

[ "$failed" -eq 0 ] && echo "release_tag: $((${#cases[@]} + 1)) wrong tags refused before anything was built"
exit "$failed"
