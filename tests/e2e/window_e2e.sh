#!/usr/bin/env bash
# The real game in a virtual X display: click e2 and e4, wait for the computer's reply, compare the
# window with the headless rendering of the same game; resize the window to twice the size, play d2d4
# there and compare again (whole-number scaling, clicks mapped back); play c2c3 with quick taps;
# escape must end it with status 0.
# Usage: window_e2e.sh QUIRVAL SCREEN_CHECK
set -euo pipefail
quirval=$1
screen_check=$2
work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "window_e2e: $*" >&2; exit 1; }

# Xvfb picks a free display number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(cat "$work/display")"

"$quirval" 2>"$work/game.log" &
game_pid=$!
window=$(timeout 10 xdotool search --sync --name '^QUIRVAL 0\.2$' | head -n 1) || fail "no window titled QUIRVAL 0.2"

# Press, hold for a moment (the game polls the buttons), release. Window-relative pixels.
click() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.1
}
# Compares the window with the headless game of the steps given, polling until the reply is drawn.
expect_screen() {
  local matched=no
  for _ in $(seq 50); do
    xwd -id "$window" -silent >"$work/shot.xwd"
    if "$screen_check" "$work/shot.xwd" "$@" 2>"$work/check.log"; then matched=yes; break; fi
    sleep 0.1
  done
  [ "$matched" = yes ] || fail "the window differs from the headless rendering: $(cat "$work/check.log")"
}

# e2 and e4 with white at the bottom (square centres), then the computer's turn.
steps=(click 204 284 click 204 204 turn)
sleep 0.5
click 204 284
click 204 204
expect_screen "${steps[@]}"

# Twice the size: 1136 by 852 centred in 1200 by 900, so logical (x, y) is at (32 + 2x, 24 + 2y). At
# the screen's corner, as xwd shows only what is on the screen.
xdotool windowmove "$window" 0 0 windowsize "$window" 1200 900
sleep 0.5
click $((32 + 2 * 164)) $((24 + 2 * 284))
click $((32 + 2 * 164)) $((24 + 2 * 204))
steps+=(click 164 284 click 164 204 turn)
expect_screen "${steps[@]}"

# Quick taps, pressed and released at once between two polls of the game, still count: c2c3, the
# answer to the computer's check (e2e4 e7e5 d2d4 f8b4).
tap() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.1
}
tap $((32 + 2 * 124)) $((24 + 2 * 284))
tap $((32 + 2 * 124)) $((24 + 2 * 244))
steps+=(click 124 284 click 124 244 turn)
expect_screen "${steps[@]}"

xdotool mousemove --window "$window" 100 100 key Escape
status=0
timeout 10 tail --pid="$game_pid" -f /dev/null || fail "the game did not end after escape"
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "exit status $status after escape (stderr: $(cat "$work/game.log"))"
echo "window_e2e: the window matches the headless rendering at scale 1 and 2, quick taps count; escape ended the game with status 0"
