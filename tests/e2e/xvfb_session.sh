# Sourced by the end-to-end scripts: a private virtual X display, the game in it, clicks and checks.
# The caller sets test_name first. Everything is written under $work, removed at exit; with E2E_KEEP
# set to a folder's name, the work folder is first copied there (logs and screenshots to look at).
work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "${E2E_KEEP:-}" ] && cp -r "$work" "$E2E_KEEP"
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$test_name: $*" >&2; exit 1; }

# Xvfb picks a free display number and writes it to fd 3. -noreset: by default an X server resets
# when its last client disconnects and drops a connection that arrives in that moment, so a game
# started just as a short-lived client (xdotool, xwd, the game before) ends would be refused.
start_display() {
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024x24}" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(cat "$work/display")"
}

# Starts the game and sets window to its X window.
start_game() {
  "$1" 2>"$work/game.log" &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --name '^QUIRVAL 0\.2$' | head -n 1) || fail "no window titled QUIRVAL 0.2"
}

# Press, hold for a moment (the game polls the buttons), release. Window-relative pixels.
click() {
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  sleep 0.1
  xdotool mouseup 1
  sleep 0.1
}

# Polls until the window has the size given (WIDTHxHEIGHT).
expect_window_size() {
  local size=
  for _ in $(seq 100); do
    size=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ {print $2}')
    [ "$size" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the window is $size, not $1"
}

# Compares the window with the headless game of the steps given, polling until the reply is drawn.
expect_screen() {
  local matched=no
  for _ in $(seq 100); do
    xwd -id "$window" -silent >"$work/shot.xwd"
    if "$screen_check" "$work/shot.xwd" "$@" 2>"$work/check.log"; then matched=yes; break; fi
    sleep 0.1
  done
  [ "$matched" = yes ] || fail "the window differs from the headless rendering: $(cat "$work/check.log")"
}

# Polls until the window no longer shows the headless game of the steps given.
expect_screen_change() {
  for _ in $(seq 100); do
    xwd -id "$window" -silent >"$work/shot.xwd"
    "$screen_check" "$work/shot.xwd" "$@" 2>/dev/null || return 0
    sleep 0.1
  done
  fail "the window did not change"
}

# Waits up to $1 seconds for the game to end and checks that its exit status is 0.
expect_clean_exit() {
  local status=0
  timeout "$1" tail --pid="$game_pid" -f /dev/null || fail "the game did not end within $1 s after escape"
  wait "$game_pid" || status=$?
  game_pid=
  [ "$status" -eq 0 ] || fail "exit status $status after escape (stderr: $(head -c 4000 "$work/game.log"))"
}
