#!/usr/bin/env bash
# Without a display (none named, or the named one not there) the game must say so in one line on
# stderr and exit with status 1.
# Usage: no_display.sh QUIRVAL
set -uo pipefail
err=$(mktemp)
trap 'rm -f "$err"' EXIT
failed=0
check() {
  local what=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY "$@" timeout 10 "$quirval" 2>"$err" >/dev/null
  local status=$?
  echo "$what: exit status $status; stderr: $(cat "$err")"
  if [ "$status" -ne 1 ] || [ "$(wc -l <"$err")" -ne 1 ] || ! grep -q '^quirval: cannot open the game window: ' "$err"; then
    failed=1
  fi
}
quirval=$1
check "no display named"
check "a display that is not there" DISPLAY=:4242
check "a Wayland display that is not there" WAYLAND_DISPLAY=wayland-4242 XDG_RUNTIME_DIR=/tmp
exit $failed
