// The page's view of the game: a replay of its moves through the turn driver, written out as JSON and
// PGN, and typed moves read against it.
#include "app/page/page_game.h"

#include "rules/json_writer.h"
#include "game/pgn.h"
#include "rules/move_reader.h"
#include "rules/move_words.h"
#include "rules/san.h"

namespace {

// The middle of square s on the screen, as the board is turned.
ScreenPoint squareMiddle(bool flipped, Square s) {
  const ScreenPoint origin = squareOrigin(flipped, s);
  return {origin.x + kSquareSide / 2, origin.y + kSquareSide / 2};
}

}  // namespace

namespace {

// Replays moves from a new game, or from the position of fen, into ctx: the refusal of the record, or
// in fenError why the FEN cannot be read (and then ctx holds a new game, its turn begun).
RecordRefusal replayFrom(std::string_view fen, std::string_view moves, GameContext& ctx, std::string& fenError,
                         ReplayedMoves* replayed = nullptr) {
  initGameContext(ctx);
  FenPosition start;
  fenError = fen.empty() ? std::string() : parseFen(fen, start);
  if (fen.empty() || !fenError.empty()) return replayRecord(ctx, fen.empty() ? moves : std::string_view(), replayed);
  startGameFromPosition(ctx, start);
  std::vector<std::string_view> listed;
  if (RecordRefusal refusal = movesOfRecord(moves, listed); isRefused(refusal)) return refusal;
  return replayMoves(ctx, listed, kGamesOwnRecord, replayed);
}

}  // namespace

bool replayPageGame(std::string_view moves, PageGame& game, std::string_view fen) {
  GameContext& ctx = *game.ctx;
  ReplayedMoves replayed;
  std::string fenError;
  const bool taken = !isRefused(replayFrom(fen, moves, ctx, fenError, &replayed)) && fenError.empty();
  game.fen.assign(taken ? fen : std::string_view());
  game.firstPly = taken && !fen.empty() ? ctx.plyCount - static_cast<int32_t>(replayed.san.size()) : 0;
  game.san = std::move(replayed.san);
  game.words = std::move(replayed.words);
  game.status = statusOf(ctx);
  return taken;
}

std::string pageStateJson(const PageGame& game, const PagePlay& play) {
  const GameContext& ctx = *game.ctx;
  std::string json = "{";
  appendJsonField(json, "moves", ctx.moveHistory);
  appendJsonName(json, "san");
  appendJsonStrings(json, game.san);
  appendJsonName(json, "words");
  appendJsonStrings(json, game.words);
  appendJsonField(json, "status", statusName(game.status));
  appendJsonField(json, "message", statusWords(game.status));
  appendJsonField(json, "english", statusInEnglish(game.status));
  appendJsonField(json, "result", pgnResultOf(game.status, ctx.sideToMove));
  appendJsonField(json, "winner", resultInEnglish(game.status, ctx.sideToMove));
  appendJsonNumber(json, "side", sideNumberOf(ctx.sideToMove));
  // Only a game set up from a FEN says where it began.
  if (!game.fen.empty()) {
    appendJsonField(json, "fen", game.fen);
    appendJsonNumber(json, "firstPly", game.firstPly);
  }
  appendJsonNumber(json, "mode", static_cast<int32_t>(play.mode));
  appendJsonBool(json, "flipped", play.flipped);
  appendJsonBool(json, "running", play.running);
  appendJsonBool(json, "personToMove", play.personToMove);
  appendJsonBool(json, "over", isGameOver(game.status));
  std::vector<bool> byComputer;
  for (const Chooser chooser : play.choosers) byComputer.push_back(chooser == Chooser::computer);
  appendJsonBools(json, "byComputer", byComputer);
  appendJsonBools(json, "people", {play.people[0], play.people[1]});
  json += '}';
  return json;
}

std::string pagePgn(const PageGame& game, std::array<bool, 2> people, std::string_view date) {
  PgnTags tags;
  nameSides(tags, people);
  tags.date.assign(date);
  tags.fen = game.fen;
  tags.firstPly = game.firstPly;
  return writePgn(tags, game.san, pgnResultOf(game.status, game.ctx->sideToMove));
}

TypedMoveClicks clicksForTypedMove(const PageGame& game, const PagePlay& play, std::string_view pendingSquare,
                                   std::string_view text) {
  if (!play.running) return {"The game has ended: resume it or start a new one first.", {}};
  if (isGameOver(game.status)) return {"The game is over: start a new one first.", {}};
  if (!play.personToMove) return {"It is not your move: the computer is playing.", {}};
  const GameContext& ctx = *game.ctx;
  const ReadMove read = readMove(positionOf(ctx), ctx.legalMoves, text);
  if (read.reading != MoveReading::legal) return {read.reason, {}};
  TypedMoveClicks typed;
  if (pendingSquare.size() == 2 && isSquareName(pendingSquare[0], pendingSquare[1])) {
    typed.clicks.push_back(squareMiddle(play.flipped, squareIndexOf(pendingSquare)));
  }
  typed.clicks.push_back(squareMiddle(play.flipped, moveFrom(read.move)));
  typed.clicks.push_back(squareMiddle(play.flipped, moveTo(read.move)));
  return typed;
}

// ---- Games kept.

namespace {

// The fields every game of the list has: its length, result, end and side to move after it.
void appendJsonOutcome(std::string& json, const GameContext& ctx, int32_t plies, std::string_view result) {
  appendJsonNumber(json, "plies", plies);
  appendJsonField(json, "result", result);
  appendJsonBool(json, "over", isGameOver(statusOf(ctx)));
  appendJsonNumber(json, "side", sideNumberOf(ctx.sideToMove));
}

}  // namespace

std::string pageRecordJson(std::string_view moves, std::string_view fen) {
  PageGame game;
  GameContext& ctx = *game.ctx;
  std::string fenError;
  const RecordRefusal refusal = replayFrom(fen, moves, ctx, fenError);
  std::string json = "{";
  appendJsonField(json, "refusal",
                  !fenError.empty() ? "the FEN cannot be read: " + fenError + "."
                  : isRefused(refusal)
                      ? "half-move " + std::to_string(refusal.halfMove) + ": " + refusalReason(refusal) + "."
                      : std::string());
  const GameStatus status = statusOf(ctx);
  appendJsonOutcome(json, ctx, static_cast<int32_t>(ctx.moveHistory.size() / kMoveTextLength),
                    pgnResultOf(status, ctx.sideToMove));
  return json + '}';
}

std::string pageRecordPgn(std::string_view moves, std::array<bool, 2> people, std::string_view date,
                          std::string_view fen) {
  PageGame game;
  if (!replayPageGame(moves, game, fen)) return {};
  return pagePgn(game, people, date);
}
