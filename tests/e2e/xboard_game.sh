#!/usr/bin/env bash
# A real chess GUI: xboard, through polyglot (UCI to xboard's protocol), plays a two-game match of
# quirval-cli uci against stockfish under Xvfb, with its debug log on. Stockfish is weakened to one
# ply deep, not by Skill Level, whose random choice would make the games differ from run to run.
# The match must end by itself with two results by the rules of chess, and the logs must show no
# protocol fault: no illegal or refused move, no engine that exited or crashed, no error shown to the
# user, and from quirval nothing but UCI engine commands and no complaint of its own (info string).
# Usage: xboard_game.sh QUIRVAL_CLI
set -euo pipefail
cli=$(realpath "$1")
test_name=xboard_game
source "$(dirname "$0")/xvfb_session.sh"
xboard=/usr/games/xboard
polyglot=/usr/games/polyglot
stockfish=/usr/games/stockfish
for program in "$xboard" "$polyglot" "$stockfish"; do
  [ -x "$program" ] || fail "$program is missing (scripts/install-deps test installs it)"
done

start_display

# One polyglot settings file per engine, each with its log (polyglot also starts a polyglot.log in
# its working folder, the work folder, before it reads LogFile).
cat >"$work/quirval.ini" <<INI
[PolyGlot]
EngineName = Quirval
EngineCommand = '$cli' uci
LogFile = $work/quirval-polyglot.log
Log = true
[Engine]
INI
cat >"$work/stockfish.ini" <<INI
[PolyGlot]
EngineName = Stockfish
EngineCommand = $stockfish
LogFile = $work/stockfish-polyglot.log
Log = true
[Engine]
Threads = 1
Hash = 16
INI

# HOME in the work folder: xboard and polyglot keep nothing in the real one. A minute each on the
# clock and the flag called: an engine that stops answering loses on time instead of hanging the test.
status=0
(cd "$work" && HOME="$work" timeout 100 "$xboard" -fcp "$polyglot $work/quirval.ini" -fd "$work" \
  -scp "$polyglot $work/stockfish.ini" -sd "$work" -matchGames 2 -matchPause 500 -tc 1 -inc 0 -searchDepth 1 -autoCallFlag true \
  -debugMode true -nameOfDebugFile "$work/xboard.debug" -saveGameFile "$work/games.pgn" \
  -popupExitMessage false -popupMoveErrors false -animateMoving false -saveSettingsOnExit false \
  -soundProgram "" >"$work/xboard.out" 2>"$work/xboard.err") || status=$?

problems=()
[ "$status" -eq 0 ] || problems+=("xboard exited with status $status (124: it did not finish within 100 s)")
# What xboard and polyglot report about an engine's moves, its output and its process.
if grep -n -i -E 'illegal|tellusererror|unknown command|exited|crash|error|forfeit|false .*claim' \
  "$work/xboard.debug" >"$work/faults" 2>/dev/null; then
  problems+=("xboard's debug log: $(head -n 5 "$work/faults")")
fi
grep -q 'Child exited with status 0' "$work/quirval-polyglot.log" 2>/dev/null ||
  problems+=("polyglot did not see quirval-cli exit with status 0")
# Until polyglot sends quit; an EOF before it is quirval-cli ending on its own.
if awk '/Adapter->Engine: quit/ {exit} /Engine->Adapter: / {sub(/.*Engine->Adapter: /, ""); print}' \
  "$work/quirval-polyglot.log" 2>/dev/null |
  grep -v -E '^(id|uciok|readyok|bestmove|info|option|copyprotection|registration)( |$)' >"$work/strange"; then
  problems+=("quirval-cli wrote lines that are not UCI: $(head -n 5 "$work/strange")")
fi
if grep -E 'Engine->Adapter: info string' "$work/quirval-polyglot.log" >"$work/complaints" 2>/dev/null; then
  problems+=("quirval-cli complained: $(head -n 5 "$work/complaints")")
fi
# Each game's result line: a result and xboard's reason, never an unfinished game.
results=$(grep -E '(1-0|0-1|1/2-1/2|\*)$' "$work/games.pgn" 2>/dev/null | grep -v '^\[' || true)
[ "$(grep -c -E '(1-0|0-1|1/2-1/2)$' <<<"$results")" -eq 2 ] || problems+=("not two finished games: $results")
grep -q -i -E 'illegal|time|forfeit|exit|resign|crash|abort' <<<"$results" &&
  problems+=("a game did not end by the rules: $results")
quirval_moves=$(grep -c 'Engine->Adapter: bestmove [a-h][1-8][a-h][1-8]' "$work/quirval-polyglot.log" 2>/dev/null || true)
[ "$quirval_moves" -ge 10 ] || problems+=("quirval-cli played only $quirval_moves moves")

if [ ${#problems[@]} -gt 0 ]; then
  printf '%s\n' "${problems[@]}" >&2
  fail "the games in xboard were not clean"
fi
echo "xboard_game: two games in xboard against stockfish, $quirval_moves moves by quirval-cli, no protocol fault:"
sed 's/^/  /' <<<"$results"
