#!/usr/bin/env bash
# Without a display the game must say so in one line on stderr and exit with status 1.
# Usage: no_display.sh QUIRVAL
set -uo pipefail
err=$(mktemp)
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= timeout 10 "$1" 2>"$err" >/dev/null
status=$?
lines=$(wc -l <"$err")
echo "exit status $status; stderr: $(cat "$err")"
[ "$status" -eq 1 ] && [ "$lines" -eq 1 ] && grep -q '^quirval: cannot open the game window' "$err"
