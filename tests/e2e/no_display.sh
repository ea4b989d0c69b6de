#!/usr/bin/env bash
# Without a display (none named, the named one not there, or an SDL video driver that shows no
# window) the game must say so in one line on stderr and exit with status 1. --help and --version
# answer on stdout with status 0 without opening a window (here there is none to open); any other
# argument is ignored.
# Usage: no_display.sh QUIRVAL
set -uo pipefail
work=$(mktemp -d) || exit 1
out=$work/out
err=$work/err
mkdir "$work/runtime"
trap 'rm -rf "$work"' EXIT
failed=0
quirval=$1
# True when the file holds one line matching the pattern, or is empty for an empty pattern.
holds() { if [ -z "$2" ]; then [ ! -s "$1" ]; else [ "$(wc -l <"$1")" -eq 1 ] && grep -qE "$2" "$1"; fi; }
# check WHAT STATUS STDOUT_PATTERN STDERR_PATTERN [VAR=VALUE...] [-- ARGUMENT...]
check() {
  local what=$1 expected=$2 out_pattern=$3 err_pattern=$4
  shift 4
  local vars=() args=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do vars+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  args=("$@")
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "${vars[@]}" timeout 10 "$quirval" "${args[@]}" \
    >"$out" 2>"$err"
  local status=$?
  echo "$what: exit status $status; stdout: $(head -c 300 "$out"); stderr: $(cat "$err")"
  if [ "$status" -ne "$expected" ] || ! holds "$err" "$err_pattern" ||
    { [ "$expected" -ne 0 ] && ! holds "$out" ""; } || { [ "$expected" -eq 0 ] && ! head -n 1 "$out" | grep -qE "$out_pattern"; }; then
    echo "  FAILED: expected status $expected" >&2
    failed=1
  fi
}
no_window='^quirval: cannot open the game window: '
check "no display named" 1 '' "$no_window"
check "a display that is not there" 1 '' "$no_window" DISPLAY=:4242
check "a Wayland display that is not there" 1 '' "$no_window" WAYLAND_DISPLAY=wayland-4242 XDG_RUNTIME_DIR="$work/runtime"
for driver in dummy offscreen; do
  check "SDL_VIDEODRIVER=$driver" 1 '' "${no_window}the video driver \"$driver\" \(from SDL_VIDEODRIVER\) shows no window$" \
    DISPLAY=:4242 SDL_VIDEODRIVER=$driver
done
check "--help" 0 '^Usage: quirval ' '' -- --help
check "--version" 0 '^quirval 0\.2$' '' -- --version
check "--version after another argument" 0 '^quirval 0\.2$' '' -- -x --version --help
check "another argument is ignored" 1 '' "$no_window" -- --helpme
if [ "$(env -u DISPLAY "$quirval" --version | wc -l)" -ne 1 ]; then
  echo "--version prints more than its one line" >&2
  failed=1
fi
env -u DISPLAY "$quirval" --help >/dev/full 2>"$err"
status=$?
echo "--help to a full disk: exit status $status; stderr: $(cat "$err")"
if [ "$status" -ne 1 ] || ! grep -q '^quirval: cannot write to standard output: No space left on device$' "$err"; then
  failed=1
fi
exit $failed
