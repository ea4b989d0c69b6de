#!/usr/bin/env bash
# A button whose release the window never sees: pressed on the board, the window unmapped (as a
# window manager does on minimise or a workspace switch), released, mapped again. The game forgets
# the button. The right button so: e2e4 is then played and answered, and after a second time the red
# arrow ends the game. The left button so beside the board: SDL then still believes it held and
# sends no event for the next press, which must count all the same (e2e4 is played and answered).
# The left button so on a square (the first square of a move, then the wait for its release): Escape
# then ends the game.
# Usage: lost_release_e2e.sh QUIRVAL SCREEN_CHECK
set -euo pipefail
quirval=$1
screen_check=$2
test_name=lost_release_e2e
source "$(dirname "$0")/xvfb_session.sh"

# Presses BUTTON at logical (X, Y), unmaps the window, releases, maps it again, moves the pointer.
lose_release() {
  xdotool mousemove --window "$window" "$2" "$3" mousedown "$1"
  sleep 0.1
  xdotool windowunmap --sync "$window"
  xdotool mouseup "$1"
  xdotool windowmap --sync "$window"
  # There is no window manager to give the shown window the keyboard back, as one would.
  xdotool windowfocus --sync "$window"
  xdotool mousemove --window "$window" 100 100
  sleep 0.1
}

start_display
start_game "$quirval"
expect_screen
lose_release 3 204 164
click 204 284
click 204 204
expect_screen click 204 284 click 204 204 turn
lose_release 3 204 164
click 531 388
expect_clean_exit 20

start_game "$quirval"
expect_screen
lose_release 1 460 200
click 204 284
click 204 204
expect_screen click 204 284 click 204 204 turn
lose_release 1 164 284
xdotool key Escape
expect_clean_exit 20
echo "lost_release_e2e: after a lost release of the right button, e2e4 was played and the red arrow ended the game; after one of the left button the next click counted, and Escape ended the game"
