#!/usr/bin/env bash
# The real game in a virtual X display: its icon and class; click e2 and e4, wait for the computer's reply, compare the
# window with the headless rendering of the same game; resize the window to twice the size, play d2d4
# there and compare again (whole-number scaling, clicks mapped back); play c2c3 with quick taps;
# resize it far beyond the screen: it must stay at the screen's size and still show the game; escape
# must end it with status 0.
# Usage: window_e2e.sh QUIRVAL SCREEN_CHECK
set -euo pipefail
quirval=$1
screen_check=$2
test_name=window_e2e
source "$(dirname "$0")/xvfb_session.sh"

start_display
start_game "$quirval"

# The window's icon is the game's own (the king, as the installed icons), and its class is the
# desktop entry's name, by which docks match it to the menu entry.
"$screen_check" --icon >"$work/icon.expected" || fail "screen_check found no window icon"
xprop -id "$window" -notype 32c _NET_WM_ICON >"$work/icon.window"
cmp -s "$work/icon.expected" "$work/icon.window" || fail "the window's _NET_WM_ICON is not the game's icon: $(head -c 200 "$work/icon.window")"
wm_class=$(xprop -id "$window" WM_CLASS)
[ "$wm_class" = 'WM_CLASS(STRING) = "org.quirval.quirval", "org.quirval.quirval"' ] || fail "the window's class: $wm_class"

# e2 and e4 with white at the bottom (square centres), then the computer's turn.
steps=(click 204 284 click 204 204 turn)
expect_screen
click 204 284
click 204 204
expect_screen "${steps[@]}"

# Twice the size: 1136 by 852 centred in 1200 by 900, so logical (x, y) is at (32 + 2x, 24 + 2y). At
# the screen's corner, as xwd shows only what is on the screen.
xdotool windowmove "$window" 0 0 windowsize "$window" 1200 900
expect_window_size 1200x900
expect_screen "${steps[@]}"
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

# A resize far beyond the screen (past what SDL can allocate a surface for) is held to the screen's
# size: 1280 by 1024, still scale 2, the picture centred.
xdotool windowsize "$window" 32767 32767
expect_window_size 1280x1024
expect_screen "${steps[@]}"

xdotool mousemove --window "$window" 100 100 key Escape
expect_clean_exit 20
echo "window_e2e: the window matches the headless rendering at scale 1 and 2, quick taps count, a huge resize is held to the screen; escape ended the game with status 0"
