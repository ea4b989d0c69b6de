#!/usr/bin/env bash
# The committed screenshots are what the game draws today: each one rendered again through the
# headless platform must match docs/screenshot-*.png pixel for pixel (make screenshots renews them).
# Usage: screenshots_test.sh SCREENSHOT_TOOL MOVE...   (the person's moves of screenshot-game.png)
set -euo pipefail
export LC_ALL=C
tool=$1
shift
moves=("$@")
docs=$(cd "$(dirname "$0")/../../docs" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() {
  local name=$1
  shift
  "$tool" "$work/$name.png" 2 "$@" || { echo "FAIL: screenshot $name exited with $?"; failed=1; return; }
  pngcheck -q "$docs/$name.png" || { echo "FAIL: pngcheck docs/$name.png"; failed=1; }
  local differ
  differ=$(compare -metric AE "$work/$name.png" "$docs/$name.png" null: 2>&1) || true
  if [ "$differ" != 0 ]; then
    echo "FAIL: docs/$name.png differs from the game's picture in $differ pixels (make screenshots renews it)"
    failed=1
  fi
}
check screenshot-start
check screenshot-game "${moves[@]}"
[ "$failed" -eq 0 ] && echo "screenshots: docs/screenshot-start.png and docs/screenshot-game.png are current"
exit "$failed"
