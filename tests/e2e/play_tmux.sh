#!/usr/bin/env bash
# quirval-cli play in a real terminal, typed into as a person does: tmux runs it, send-keys types,
# capture-pane reads the screen. The Unicode board in a UTF-8 locale and the ASCII one otherwise,
# coloured and redrawn in place, the result kept under it after a game's end; Ctrl-C stopping
# automatic play and, at the prompt, the program; why after a game's end; NO_COLOR and --plain
# without any escape sequence; the end of input. The board redrawn in place only over rows it can count: wrapped in a terminal
# narrower than it, below a typed line of double-width characters; drawn anew below when what is
# typed goes to another program (cat | quirval-cli play). The colours the terminal's entry names:
# xterm's 256, a Linux console's 8, none for a vt100. save, show and load on a live terminal, the
# unfinished game kept and taken up by a new program after the first ended (a second program at the
# same time keeping nothing, a game typed through cat not kept), and new keeping the last game's PGN
# and result on the screen.
# usage: play_tmux.sh QUIRVAL_CLI
set -u
cli=$1
work=$(mktemp -d)
socket=$work/tmux.sock
tmux_() { tmux -u -S "$socket" -f /dev/null "$@"; }
trap 'tmux_ kill-server 2>/dev/null; rm -rf "$work"' EXIT
status=0
# Every pane stays on after its program ends, for its last screen to be read.
tmux_ new-session -d -s keeper sleep 600
tmux_ set-option -g remain-on-exit on >/dev/null

fail() {
  echo "FAIL: $*"
  echo "--- the screen of $session:"
  tmux_ capture-pane -p -t "$session" 2>/dev/null
  status=1
}

# start NAME ENV... -- ARGS...: play in a new terminal of $columns by $rows (100 by 40 unless set).
# A shell around it writes its exit status to a file (tmux does not always reap a pane's process in
# time to say it); the shell's trap only lets Ctrl-C through to the program, whose end the shell then
# reports. With $feed set to a command, that command's output is play's input (feed=cat: the typed
# lines go through cat).
start() {
  session=$1
  shift
  local env=()
  while [ "$1" != "--" ]; do env+=("$1"); shift; done
  shift
  local run='"$@"'
  [ -n "${feed:-}" ] && run="$feed | \"\$@\""
  # Each session keeps its unfinished game in a folder of its own, unless it names one.
  tmux_ new-session -d -s "$session" -x "${columns:-100}" -y "${rows:-40}" sh -c "trap : INT; $run; echo \$? > \"\$0.status\"" \
    "$work/$session" env -u NO_COLOR XDG_STATE_HOME="$work/state-$session" "${env[@]}" "$cli" play "$@"
}

screen() { tmux_ capture-pane -p -t "$session"; }
# The screen with each line that the terminal wrapped joined again.
joinedScreen() { tmux_ capture-pane -p -J -t "$session"; }
screenWithEscapes() { tmux_ capture-pane -p -e -t "$session"; }

# Waits (up to 30 s, for slow sanitizer builds) until the screen shows the fixed text.
waitFor() {
  for _ in $(seq 300); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "$session never showed \"$1\""
  return 1
}

# Waits until the program has ended, then checks its exit status (128 + N after signal N).
waitForExit() {
  for _ in $(seq 300); do
    if [ -s "$work/$session.status" ]; then
      local code
      code=$(cat "$work/$session.status")
      [ "$code" = "$1" ] || fail "$session ended with status $code, not $1"
      return 0
    fi
    sleep 0.1
  done
  fail "$session did not end"
}

# Waits until the program waits for input: the prompt, with nothing typed after it, is the last line.
waitForPrompt() {
  for _ in $(seq 300); do
    [ "$(screen | grep -v '^$' | tail -n 1)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "$session never waited at \"$1\""
  return 1
}

type_() { tmux_ send-keys -t "$session" -l "$1"; tmux_ send-keys -t "$session" Enter; }

# The number of boards on the screen (each has its file letters above and below).
boards() { echo $(($(screen | grep -cE '^  (a b c d e f g h|h g f e d c b a)$') / 2)); }

# Checks that the screen holds COUNT whole boards and no piece of another: twice as many lines of file
# letters, eight times as many ranks.
expectWholeBoards() {
  local letters ranks
  letters=$(joinedScreen | grep -cE '^  (a b c d e f g h|h g f e d c b a) *$')
  ranks=$(joinedScreen | grep -cE '^[1-8] ')
  [ "$letters" = $((2 * $1)) ] && [ "$ranks" = $((8 * $1)) ] ||
    fail "$letters lines of file letters and $ranks ranks on the screen, not $1 whole boards: $2"
}

# The Unicode board, coloured, redrawn in place after each move.
start unicode LC_ALL=C.UTF-8 TERM=xterm-256color --
waitForPrompt "Your move (white):"
screen | grep -qxF "8 ♜ ♞ ♝ ♛ ♚ ♝ ♞ ♜  8" || fail "no Unicode rank 8"
screen | grep -qxF "1 ♖ ♘ ♗ ♕ ♔ ♗ ♘ ♖  1" || fail "no Unicode rank 1"
screenWithEscapes | grep -qF '48;5;223m' || fail "the squares are not coloured"
type_ e4
waitFor "1... e5 Quirval (black): pawn e7 to e5."
type_ Nf3
waitFor "2... Nc6 Quirval (black): knight b8 to c6."
waitForPrompt "Your move (white):"
screen | grep -qxF "3           ♘      3" || fail "the knight is not on f3"
screen | grep -qF "1. e4 You (white): pawn e2 to e4." || fail "the first move scrolled away"
[ "$(boards)" = 1 ] || fail "$(boards) boards on the screen, not the one redrawn in place"
type_ Nd7
waitFor '"Nd7": No knight can go to d7 now.'
# auto: the computer plays on at its pace until Ctrl-C, which hands the side to move back.
type_ auto
waitFor "3. "
tmux_ send-keys -t "$session" C-c
waitFor "Automatic play stopped: you play "
waitForPrompt "Your move ($(screen | sed -n 's/^Automatic play stopped: you play \(.*\)\.$/\1/p')):"
screen | grep -qF "^C" && fail "the ^C stayed on the screen"
[ "$(boards)" = 1 ] || fail "$(boards) boards on the screen after automatic play"
type_ quit
waitForExit 2  # Nd7 was refused

# A game to its end: the word board redraws the board in place, and the result stays under it.
start mated LC_ALL=C.UTF-8 --
waitForPrompt "Your move (white):"
type_ f3
waitFor "1... e6 Quirval (black): pawn e7 to e6."
waitForPrompt "Your move (white):"
type_ g4
waitFor "Result: 0-1"
waitForPrompt "Type new, new black, auto, pgn or quit:"
type_ board
waitForPrompt "Type new, new black, auto, pgn or quit:"
[ "$(boards)" = 1 ] || fail "$(boards) boards on the screen after board, not the one redrawn in place"
screen | grep -qF "ESCHEC ET MAT — checkmate, black wins" || fail "the status went with the redrawn board"
screen | grep -A 1 -xF "  a b c d e f g h" | tail -n 1 | grep -qxF "Result: 0-1" ||
  fail "the result is not right under the redrawn board"
# why: the person's move and the computer's mate, as the computer's count saw them, under the board.
type_ why
waitFor "Quirval chose Qh4# by its count, score 100:"
waitForPrompt "Type new, new black, auto, pgn or quit:"
screen | grep -qF "Your g4 scored -99 by Quirval's count; it would have played c3, 2." || fail "no why of the g4"
screen | grep -qxF "  mates +99" || fail "the mate is not among the features of Qh4#"
type_ quit
waitForExit 0

# The ASCII board in the C locale, seen from black's side; the end of input ends the game.
start ascii LC_ALL=C -- --black
waitForPrompt "Your move (black):"
screen | grep -qx "  h g f e d c b a" || fail "the board is not seen from black's side"
screen | grep -qxF "1 R N B K Q B N R  1" || fail "no ASCII rank 1 from black's side"
screen | grep -qxF "8 r n b k q b n r  8" || fail "no ASCII rank 8 from black's side"
screen | grep -qE '♔|♕|♖|♗|♘|♙|♚|♛|♜|♝|♞|♟' && fail "Unicode symbols in the C locale"
type_ e5
waitFor "2. Nf3 Quirval (white): knight g1 to f3."
waitForPrompt "Your move (black):"
screen | grep -qxF "4       P          4" || fail "the pawn is not on e4"
screen | grep -qxF "5       p          5" || fail "the pawn is not on e5"
tmux_ send-keys -t "$session" C-d
waitForExit 0

# NO_COLOR: no colour and no cursor movement, so each half-move's board stays on the screen.
start nocolor LC_ALL=C.UTF-8 NO_COLOR=1 -- --ascii
waitForPrompt "Your move (white):"
type_ d4
waitFor "1... Nf6 Quirval (black)"
waitForPrompt "Your move (white):"
screenWithEscapes | grep -qF $'\e[' && fail "escape sequences under NO_COLOR"
[ "$(boards)" = 3 ] || fail "$(boards) boards on the screen, not three"
screen | grep -qxF "8 r n b q k b n r 8" || fail "no ASCII board with --ascii"
# Ctrl-C at the prompt ends the program as an interrupt does.
tmux_ send-keys -t "$session" C-c
waitForExit 130

# --plain on a terminal: one line per event, no board, nothing but text.
start plain LC_ALL=C.UTF-8 -- --plain
waitForPrompt "Your move (white):"
type_ e4
waitFor "1... e5 Quirval (black): pawn e7 to e5."
waitForPrompt "Your move (white):"
screenWithEscapes | grep -qF $'\e[' && fail "escape sequences with --plain"
[ "$(boards)" = 0 ] || fail "a board with --plain"
type_ quit
waitForExit 0

# A terminal 15 columns wide, narrower than the board: its lines wrap, and it is still redrawn in place.
columns=15
start narrow LC_ALL=C --
waitForPrompt "e):"
type_ e4
waitFor "e7 to e5."
type_ Nf3
waitFor "ht b8 to c6."
waitForPrompt "e):"
expectWholeBoards 1 "the board redrawn in a narrow terminal"
joinedScreen | grep -qF "1. e4 You (white): pawn e2 to e4." || fail "the first move was wiped with the board"
type_ quit
waitForExit 0
unset columns

# A refused line of 60 double-width characters, 139 columns with the prompt: two rows, both wiped
# with the board when the next move redraws it.
start wide LC_ALL=C.UTF-8 --
waitForPrompt "Your move (white):"
type_ e4
waitFor "1... e5 Quirval (black): pawn e7 to e5."
waitForPrompt "Your move (white):"
type_ "$(printf '棋%.0s' $(seq 60))"
waitFor ': That is not a move'
waitForPrompt "Your move (white):"
type_ Nf3
waitFor "2... Nc6 Quirval (black): knight b8 to c6."
waitForPrompt "Your move (white):"
expectWholeBoards 1 "the board redrawn after a line of double-width characters"
screen | grep -qF "1. e4 You (white): pawn e2 to e4." || fail "the first move was wiped with the board"
type_ quit
waitForExit 2  # the line of double-width characters was refused

# Typed into cat, which passes the lines on: the terminal shows them in rows play cannot count, so
# each board is drawn below the last, whole. Still in colour.
rows=60 feed=cat
start piped LC_ALL=C TERM=xterm-256color --
waitForPrompt "Your move (white):"
type_ e4
waitFor "1... e5 Quirval (black): pawn e7 to e5."
waitForPrompt "Your move (white):"
expectWholeBoards 3 "cat | quirval-cli play after a move and its answer"
screenWithEscapes | grep -qF '48;5;223m' || fail "the squares are not coloured"
type_ quit
tmux_ send-keys -t "$session" C-d
waitForExit 0
# Its input is no terminal: nothing is kept, not even the folder made.
[ -e "$work/state-piped/quirval" ] && fail "the game typed through cat was kept"
unset rows feed

# The colours of the terminal's entry: 8 on a Linux console, none on a vt100, where the board is
# still redrawn in place; xterm's 256 with TERM=xterm-256color are checked above.
for term in linux vt100; do
  start "$term" LC_ALL=C TERM=$term --
  waitForPrompt "Your move (white):"
  type_ e4
  waitFor "1... e5 Quirval (black): pawn e7 to e5."
  waitForPrompt "Your move (white):"
  expectWholeBoards 1 "TERM=$term"
  screenWithEscapes | grep -qF '48;5;' && fail "256-colour codes sent to TERM=$term"
  if [ "$term" = linux ]; then
    screenWithEscapes | grep -qF $'\e[47m' || fail "no light squares in the 8 colours on TERM=linux"
    screenWithEscapes | grep -qF $'\e[43m' || fail "no dark squares in the 8 colours on TERM=linux"
  else
    screenWithEscapes | grep -qE $'\e\\[(3|4)[0-7]m' && fail "colours sent to TERM=vt100"
    screen | grep -qxF "8 r n b q k b n r 8" || fail "no plain board on TERM=vt100"
  fi
  type_ quit
  waitForExit 0
done

# save and show on a live terminal; quit keeps the unfinished game.
start keep1 LC_ALL=C XDG_STATE_HOME="$work/kept" --
waitForPrompt "Your move (white):"
type_ e4
waitFor "1... e5 Quirval (black): pawn e7 to e5."
waitForPrompt "Your move (white):"
# A second program on another terminal meanwhile: its game is not kept, the first's stays.
start keepother LC_ALL=C XDG_STATE_HOME="$work/kept" --
waitForPrompt "Your move (white):"
joinedScreen | grep -qxF "Another quirval-cli play keeps its game in \"$work/kept/quirval/unfinished.pgn\"; this game is not kept." ||
  fail "the second program did not say that its game is not kept"
type_ d4
waitFor "1... Nf6 Quirval (black): knight g8 to f6."
waitForPrompt "Your move (white):"
type_ quit
waitForExit 0
grep -qxF "1. e4 e5 *" "$work/kept/quirval/unfinished.pgn" || fail "the second program replaced the first's kept game"
session=keep1
type_ "save $work/saved.pgn"
waitFor "Saved to \"$work/saved.pgn\": 2 half-moves."
type_ "show 1"
waitFor "After 1. e4 (half-move 1):"
waitForPrompt "Your move (white):"
[ "$(boards)" = 2 ] || fail "$(boards) boards on the screen after show, not the game's and the one shown"
grep -qxF "1. e4 e5 *" "$work/saved.pgn" || fail "the saved file does not hold the game"
type_ "show 9"
waitFor "No such half-move: the game has 2 half-moves"
type_ quit
waitForExit 2
[ -s "$work/kept/quirval/unfinished.pgn" ] || fail "the unfinished game was not kept"

# A new program says that a game is kept, and resume takes it up; load brings in the saved one.
start keep2 LC_ALL=C XDG_STATE_HOME="$work/kept" --
waitFor "An unfinished game is kept (2 half-moves, you play white): type resume to take it up"
waitForPrompt "Your move (white):"
type_ resume
waitFor "Taken up: the kept game, 2 half-moves, the last 1... e5; white to move"
waitForPrompt "Your move (white):"
type_ Nf3
waitFor "2... Nc6 Quirval (black): knight b8 to c6."
waitForPrompt "Your move (white):"
grep -qF "1. e4 e5 2. Nf3 Nc6 *" "$work/kept/quirval/unfinished.pgn" || fail "the kept game is not the one played on"
type_ "load $work/saved.pgn"
waitFor "Taken up: game 1 of \"$work/saved.pgn\", 2 half-moves"
waitForPrompt "Your move (white):"
type_ moves
waitFor "Moves: 1. e4 e5"
type_ quit
waitForExit 0

# new after a game's end: the PGN and the result printed stay on the screen, the new board below.
rows=60
start keepresult LC_ALL=C --
waitForPrompt "Your move (white):"
type_ f3
waitFor "1... e6 Quirval (black): pawn e7 to e6."
waitForPrompt "Your move (white):"
type_ g4
waitFor "Result: 0-1"
waitForPrompt "Type new, new black, auto, pgn or quit:"
[ -e "$work/state-keepresult/quirval/unfinished.pgn" ] && fail "the ended game is still kept"
type_ pgn
waitFor "1. f3 e6 2. g4 Qh4# 0-1"
waitForPrompt "Type new, new black, auto, pgn or quit:"
type_ new
waitFor "New game: you play white, Quirval plays black."
waitForPrompt "Your move (white):"
screen | grep -qxF "Result: 0-1" || fail "new wiped the result"
screen | grep -qxF "1. f3 e6 2. g4 Qh4# 0-1" || fail "new wiped the PGN"
expectWholeBoards 2 "the last game's board and the new one"
type_ quit
waitForExit 0
unset rows

[ "$status" = 0 ] && echo "play in tmux: every check passed"
exit "$status"
