#!/usr/bin/env bash
# Escape behind a flood of keys during automatic play: click auto, wait until the computer plays,
# type 40 letters and then Escape at once. Automatic play reads one key a turn, so the keys pile up
# past the pending-key limit; the Escape must still be kept, end automatic play at the next turn
# (not after the letters before it) and the game with status 0.
# Usage: auto_escape_e2e.sh QUIRVAL SCREEN_CHECK
set -euo pipefail
quirval=$1
screen_check=$2
test_name=auto_escape_e2e
source "$(dirname "$0")/xvfb_session.sh"

start_display
start_game "$quirval"

# The auto button (logical 467, 388), once the first picture is drawn; the picture changes when the
# mode selector shows automatic play.
expect_screen
click 467 388
expect_screen_change
letters=({a..z} {a..n})
xdotool mousemove --window "$window" 100 100 key --delay 1 "${letters[@]}" Escape
# A turn lasts about 250 ms; the 31 letters before the Escape would take 8 s, one a turn.
expect_clean_exit 30
echo "auto_escape_e2e: Escape typed after 40 letters during automatic play ended the game with status 0"
