// Game arguments: a PGN file's game through the game floor's import, then move arguments read as
// from-to text (which keeps an opponent's underpromotion and chess castling) or as SAN.
#include "app/cli/game_arguments.h"

#include "app/cli/common.h"
#include "app/cli/text_files.h"
#include "game/game_driver.h"
#include "game/game_record.h"
#include "game/pgn_import.h"
#include "rules/move_reader.h"
#include "rules/outside_text.h"
#include "rules/position.h"

namespace {

constexpr size_t kGameNumberDigits = 4;

// Whether text has the shape of from-to move text in any case, with at most one letter after it: it
// is then read as such (strictly lower case), never as SAN.
bool looksLikeFromTo(std::string_view text) {
  if (text.size() != 4 && text.size() != 5) return false;
  const auto file = [](char c) { return (c >= 'a' && c <= 'h') || (c >= 'A' && c <= 'H'); };
  const auto rank = [](char c) { return c >= '1' && c <= '8'; };
  return file(text[0]) && rank(text[1]) && file(text[2]) && rank(text[3]);
}

// Plays argument number (from 1) at the turn begun on ctx, into played.
std::string playArgumentMove(GameContext& ctx, std::string_view text, int32_t number, std::vector<std::string>& played) {
  constexpr RecordRules kCommandRules{FourthOccurrence::endsTheGame, true};
  std::string move(text);
  if (!looksLikeFromTo(text) && checkOutsideMove(ctx, text) == OutsideMove::notSquares) {
    const GameStatus status = statusOf(ctx);
    if (isGameOver(status)) {
      const RecordRefusal afterTheEnd{number, RecordFault::afterTheEnd, move, OutsideMove::notLegal, status};
      return "move " + std::to_string(number) + " " + refusalReason(afterTheEnd);
    }
    const ReadMove read = readMove(positionOf(ctx), ctx.legalMoves, text);
    // Text that is neither from-to nor SAN gets the message of from-to text, as it always has.
    if (read.reading == MoveReading::notUnderstood) {
      return "move " + std::to_string(number) + " " + outsideMoveReason(text, OutsideMove::notSquares);
    }
    if (read.reading != MoveReading::legal) {
      return "move " + std::to_string(number) + " " + quotedOutsideText(text) + ": " + read.reason;
    }
    move = read.move;
  }
  const RecordRefusal refusal = playRecordMove(ctx, move, number, kCommandRules);
  if (isRefused(refusal)) return "move " + std::to_string(number) + " " + refusalReason(refusal);
  played.push_back(move);
  return {};
}

}  // namespace

std::string readGameArguments(std::span<const std::string_view> args, std::span<const std::string_view> knownOptions,
                              GameArguments& out) {
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string_view arg = args[k];
    if (arg == "--pgn" || arg == "--game") {
      if (k + 1 == args.size()) {
        return std::string(arg) + (arg == "--pgn" ? " needs a file name (- for standard input)" : " needs a number");
      }
      const std::string_view value = args[++k];
      if (arg == "--pgn") {
        out.pgnFile.assign(value);
        continue;
      }
      if (!parseWholeNumber(value, kGameNumberDigits, LeadingZeros::refused, kPgnMaxGames, out.gameNumber) ||
          out.gameNumber == 0) {
        return "--game " + quotedOutsideText(value) + " is not a game's number from 1 to " + std::to_string(kPgnMaxGames);
      }
      continue;
    }
    if (arg.starts_with("-")) {
      bool known = false;
      for (const std::string_view option : knownOptions) known = known || arg == option;
      if (!known) return "unknown option " + quotedOutsideText(arg);
      out.options.push_back(arg);
      continue;
    }
    out.moves.push_back(arg);
  }
  if (out.gameNumber > 0 && out.pgnFile.empty()) return "--game picks a game of the file --pgn names; no --pgn was given";
  return {};
}

std::string fileNameInMessages(const std::string& path) {
  if (path == "-") return "standard input";
  // Quoted whole, not cut as other outside text is: a name cut short names another file. Its bytes
  // are escaped piece by piece, each piece short enough to be quoted uncut.
  std::string quoted = "\"";
  for (size_t at = 0; at < path.size(); at += kQuotedTextLimit) {
    const std::string piece = quotedOutsideText(std::string_view(path).substr(at, kQuotedTextLimit));
    quoted.append(piece, 1, piece.size() - 2);
  }
  return quoted + '"';
}

std::string readPgnFile(const std::string& path, std::vector<PgnGame>& games) {
  std::string text;
  if (std::string error = readTextFile(path, kPgnTextMaxBytes, text); !error.empty()) {
    return "cannot read " + fileNameInMessages(path) + ": " + error;
  }
  if (std::string error = readPgn(text, games); !error.empty()) return fileNameInMessages(path) + ": " + error;
  return {};
}

std::string playGameArguments(const GameArguments& arguments, GameContext& ctx, ArgumentGame& game) {
  game = ArgumentGame{};
  initGameContext(ctx);
  if (arguments.pgnFile.empty()) {
    startNewGame(ctx);
    beginTurn(ctx);
  } else {
    std::vector<PgnGame> games;
    if (std::string error = readPgnFile(arguments.pgnFile, games); !error.empty()) return error;
    const int32_t number = arguments.gameNumber == 0 ? 1 : arguments.gameNumber;
    if (static_cast<size_t>(number) > games.size()) {
      return fileNameInMessages(arguments.pgnFile) + " holds " + std::to_string(games.size()) +
             (games.size() == 1 ? " game" : " games") + ", not a game " + std::to_string(number);
    }
    const PgnGame& chosen = games[static_cast<size_t>(number - 1)];
    ImportedGame imported;
    if (std::string error = importPgnGame(chosen, ctx, imported); !error.empty()) {
      return fileNameInMessages(arguments.pgnFile) + ", game " + std::to_string(number) + ": " + error;
    }
    if (imported.setUp) game.startFen = chosen.fen;
    for (int32_t k = 1; k <= moveCount(imported.moves); ++k) game.moves.emplace_back(moveAt(imported.moves, k));
  }
  for (size_t k = 0; k < arguments.moves.size(); ++k) {
    if (std::string error = playArgumentMove(ctx, arguments.moves[k], static_cast<int32_t>(k + 1), game.moves);
        !error.empty()) {
      return error;
    }
    beginTurn(ctx);
  }
  return {};
}
