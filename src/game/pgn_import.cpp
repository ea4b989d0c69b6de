// The import of a read PGN game: its start from the tags, then its moves replayed through the game
// driver, each read by the one move reader, and its result checked against its end.
#include "game/pgn_import.h"

#include "chess/castling.h"
#include "game/game_driver.h"
#include "game/game_record.h"
#include "game/pgn.h"
#include "rules/move_reader.h"
#include "rules/outside_text.h"
#include "rules/position.h"

namespace {

bool isInitialPosition(const FenPosition& position) {
  const Position initial = initialPosition();
  return position.board == initial.board && position.sideToMove == initial.sideToMove &&
         position.castlingRights == initial.castlingRights && position.enPassantFile == 0 && position.plyCount == 0;
}

// What on board only an underpromotion can have put there, a third knight or rook or a second bishop
// on squares of one shade, as "white has 3 knights"; empty when nothing.
std::string underpromotedPiecesOf(const Board& board) {
  for (const Side side : {kWhite, kBlack}) {
    int32_t knights = 0, rooks = 0, lightBishops = 0, darkBishops = 0;
    for (Square s = 0; s < static_cast<Square>(board.size()); ++s) {
      if (board[s] == kEmpty || pieceSideOf(board[s]) != side) continue;
      const int32_t kind = pieceKindOf(board[s]);
      knights += kind == kKnight;
      rooks += kind == kRook;
      lightBishops += kind == kBishop && squareShadeOf(s) == kLightShade;
      darkBishops += kind == kBishop && squareShadeOf(s) == kDarkShade;
    }
    const std::string name = side == kWhite ? "white" : "black";
    if (knights > 2) return name + " has " + std::to_string(knights) + " knights";
    if (rooks > 2) return name + " has " + std::to_string(rooks) + " rooks";
    if (lightBishops > 1) return name + " has " + std::to_string(lightBishops) + " bishops on light squares";
    if (darkBishops > 1) return name + " has " + std::to_string(darkBishops) + " bishops on dark squares";
  }
  return {};
}

// The game's start from its SetUp, FEN and Variant tags into out; what is wrong with them, or empty.
std::string readStart(const PgnGame& game, ImportedGame& out) {
  if (const std::string* variant = pgnTagValue(game, "Variant")) {
    const std::string name = lowerCaseAscii(*variant);
    if (name != "standard" && name != "chess" && name != "normal") {
      return "the game is a variant, " + quotedOutsideText(*variant) + ", not standard chess";
    }
  }
  const std::string* setUp = pgnTagValue(game, "SetUp");
  if (setUp != nullptr && *setUp != "0" && *setUp != "1") {
    return "the SetUp tag " + quotedOutsideText(*setUp) + " is neither 0 nor 1";
  }
  const bool hasFen = pgnTagValue(game, "FEN") != nullptr;
  if (setUp != nullptr && *setUp == "1" && !hasFen) return "the SetUp tag is 1 but the game has no FEN tag";
  if (setUp != nullptr && *setUp == "0" && hasFen) return "the SetUp tag is 0 but the game has a FEN tag";
  if (!hasFen) return {};
  if (std::string error = parseFen(game.fen, out.start); !error.empty()) return "the FEN tag: " + error;
  if (std::string pieces = underpromotedPiecesOf(out.start.board); !pieces.empty()) {
    return "the FEN tag: " + pieces + ", which only an underpromotion gives, and the game always promotes to a queen";
  }
  out.note = out.start.droppedCastling;
  out.setUp = !isInitialPosition(out.start);
  return {};
}

// The castlings that chess allows the side to move at the turn begun on ctx but the game's legal list
// leaves out, appended to legalMoves; their number.
int32_t addChessOnlyCastlings(const GameContext& ctx, MoveList& legalMoves) {
  int32_t added = 0;
  for (const Castling& castling : castlingsOf(ctx.sideToMove)) {
    char move[kMoveTextLength];
    writeMoveText(move, castling.kingFrom, castling.kingTo);
    const std::string_view text(move, kMoveTextLength);
    if (checkOutsideMove(ctx, text) != OutsideMove::chessOnly) continue;
    legalMoves += text;
    ++added;
  }
  return added;
}

// Why san cannot be played at the turn begun on ctx, read as read says; a castling that chess allows
// is told apart from one that chess refuses too.
std::string refusalOf(const GameContext& ctx, const Position& position, std::string_view san, const ReadMove& read) {
  if (san == "--") return "A null move is no move the game can play.";
  if (read.reading == MoveReading::notUnderstood) return "That is not a move in SAN.";
  MoveList withCastlings = ctx.legalMoves;
  if (addChessOnlyCastlings(ctx, withCastlings) > 0) {
    const ReadMove castling = readMove(position, withCastlings, san);
    if (castling.reading == MoveReading::legal && !listContains(ctx.legalMoves, castling.move)) {
      return "Chess allows this castling here, but the game's castling also wants the rook and every square "
             "up to it unattacked.";
    }
  }
  return read.reason;
}

// "half-move 7, 4. Nxe5: " or "half-move 8, 4... Nxe5: " for the move of game's index k, played at ply.
std::string halfMoveOf(size_t k, int32_t ply, std::string_view san) {
  return "half-move " + std::to_string(k + 1) + ", " + std::to_string(ply / 2 + 1) + (ply % 2 == 0 ? ". " : "... ") +
         std::string(san) + ": ";
}

// Replays the SAN moves on ctx as the game's own record, each read at a turn begun for it and played
// by the record's playRecordMove, into moves; then begins the turn after the last. The reason the first
// move that cannot be played is refused, or empty.
std::string replaySanMoves(GameContext& ctx, const std::vector<PgnMove>& sanMoves, MoveList& moves) {
  for (size_t k = 0; k < sanMoves.size(); ++k) {
    beginTurn(ctx);
    const std::string& san = sanMoves[k].san;
    // A checkmate or stalemate leaves no legal move to read: the end is told first.
    if (const GameStatus status = statusUnder(ctx, kGamesOwnRecord.fourthOccurrence); isGameOver(status)) {
      return halfMoveOf(k, ctx.plyCount, san) + "It comes after the end of the game (" + statusInEnglish(status) + ").";
    }
    const int32_t ply = ctx.plyCount;
    const Position position = positionOf(ctx);
    const ReadMove read = readMove(position, ctx.legalMoves, san);
    if (read.reading != MoveReading::legal || san == "--") {
      return halfMoveOf(k, ply, san) + refusalOf(ctx, position, san, read);
    }
    const RecordRefusal refusal = playRecordMove(ctx, read.move, static_cast<int32_t>(k + 1), kGamesOwnRecord);
    if (isRefused(refusal)) return halfMoveOf(k, ply, san) + refusalReason(refusal);
    moves += read.move;
  }
  beginTurn(ctx);
  return {};
}

// The result the text gives: the movetext's, else the Result tag's; "*" when neither gives one.
std::string statedResult(const PgnGame& game, std::string& error) {
  const std::string* tag = pgnTagValue(game, "Result");
  const bool tagIsResult = tag != nullptr && isPgnResult(*tag);
  if (game.result.empty()) return tagIsResult ? *tag : "*";
  if (tagIsResult && *tag != game.result) {
    error = "the Result tag says " + *tag + " but the moves end with " + game.result;
  }
  return game.result;
}

}  // namespace

std::string importPgnGame(const PgnGame& game, GameContext& ctx, ImportedGame& out) {
  out = ImportedGame{};
  initGameContext(ctx);
  if (std::string error = readStart(game, out); !error.empty()) return error;
  if (out.setUp) {
    startGameFromPosition(ctx, out.start);
  } else {
    startNewGame(ctx);
  }
  std::string error;
  out.result = statedResult(game, error);
  if (!error.empty()) return error;
  if (error = replaySanMoves(ctx, game.moves, out.moves); !error.empty()) return error;
  const GameStatus status = statusOf(ctx);
  const std::string ending = pgnResultOf(status, ctx.sideToMove);
  if (!isGameOver(status)) return {};
  if (out.result != "*" && out.result != ending) {
    return "the game ends in " + std::string(statusInEnglish(status)) + ", " + ending + ", but the text gives " +
           out.result;
  }
  out.result = ending;
  return {};
}
