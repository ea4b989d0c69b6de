#!/usr/bin/env bash
# Measures the real game under Xvfb: time from start to the first frame, CPU used while it waits for
# the person's first click (10 s), and peak memory. Not a test; run it by hand:
#   tests/e2e/measure_window.sh build-gcc/quirval build-gcc/tests/screen_check
set -euo pipefail
quirval=$1
screen_check=$2
test_name=measure_window
source "$(dirname "$0")/xvfb_session.sh"
start_display 1024x768x24

start=$(date +%s%N)
"$quirval" &
game_pid=$!
window=
until [ -n "$window" ]; do window=$(xdotool search --name '^QUIRVAL 0\.2$' 2>/dev/null | head -n 1 || true); done
mapped=$(date +%s%N)
# The first frame: the window's picture is no longer all black.
while xwd -id "$window" -silent >"$work/shot.xwd" 2>/dev/null && "$screen_check" --blank "$work/shot.xwd"; do :; done
drawn=$(date +%s%N)
echo "window mapped after $(((mapped - start) / 1000000)) ms, first frame after $(((drawn - start) / 1000000)) ms"
echo "(the frame time includes up to one xwd capture, a few ms)"

sleep 1
# CPU time of the process in nanoseconds, all threads (the first field of each thread's schedstat).
cpu() { cat /proc/"$game_pid"/task/*/schedstat | awk '{ns += $1} END {print ns}'; }
before=$(cpu)
sleep 10
after=$(cpu)
awk -v ns=$((after - before)) 'BEGIN { printf "idle CPU over 10 s: %.1f ms = %.3f%% of one core\n", ns / 1e6, ns / 1e8 }'
grep -E 'VmHWM|VmRSS' "/proc/$game_pid/status"
xdotool mousemove --window "$window" 100 100 key Escape
wait "$game_pid" && echo "exit status 0 after escape"
game_pid=
