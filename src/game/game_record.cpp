// The game record: replays that say at which half-move and why a record is refused, the game in SAN,
// and who played which side.
#include "game/game_record.h"

#include "rules/move_words.h"
#include "rules/outside_text.h"
#include "rules/position.h"
#include "rules/san.h"

std::string refusalReason(const RecordRefusal& refusal) {
  switch (refusal.fault) {
    case RecordFault::none: break;
    case RecordFault::tooLong: return "the game is longer than " + std::to_string(kMaxRecordPlies) + " half-moves";
    case RecordFault::notPlayable: return outsideMoveReason(refusal.move, refusal.kind);
    case RecordFault::afterTheEnd:
      return quotedOutsideText(refusal.move) + " comes after the end of the game (" + statusName(refusal.end) + ")";
  }
  return {};
}

RecordRefusal playRecordMove(GameContext& ctx, std::string_view move, int32_t halfMove, RecordRules rules,
                             ReplayedMoves* replayed) {
  OutsideMove kind = checkOutsideMove(ctx, move);
  if (kind == OutsideMove::chessOnly && !rules.chessOnlyMoves) kind = OutsideMove::notLegal;
  // Text that is no move is refused as such, even after the end.
  RecordFault fault = kind == OutsideMove::notLegal || isPlayable(kind) ? RecordFault::none : RecordFault::notPlayable;
  const GameStatus status = statusUnder(ctx, rules.fourthOccurrence);
  if (fault == RecordFault::none && isGameOver(status)) fault = RecordFault::afterTheEnd;
  if (fault == RecordFault::none && !isPlayable(kind)) fault = RecordFault::notPlayable;
  if (fault != RecordFault::none) return {halfMove, fault, std::string(move), kind, status};
  if (replayed != nullptr) {
    const Position before = positionOf(ctx);
    replayed->san.push_back(sanOf(before, ctx.legalMoves, move));
    replayed->words.push_back(moveInWords(before, move.substr(0, kMoveTextLength)));
  }
  applyOutsideMove(ctx, move);
  return {};
}

RecordRefusal replayMoves(GameContext& ctx, std::span<const std::string_view> moves, RecordRules rules,
                          ReplayedMoves* replayed) {
  for (size_t i = 0; i < moves.size(); ++i) {
    beginTurn(ctx);
    RecordRefusal refusal = playRecordMove(ctx, moves[i], static_cast<int32_t>(i + 1), rules, replayed);
    if (isRefused(refusal)) return refusal;
  }
  beginTurn(ctx);
  return {};
}

RecordRefusal movesOfRecord(std::string_view record, std::vector<std::string_view>& moves) {
  moves.clear();
  if (record.size() > static_cast<size_t>(kMaxRecordPlies) * kMoveTextLength) {
    return {kMaxRecordPlies + 1, RecordFault::tooLong, {}, OutsideMove::notLegal, GameStatus::play};
  }
  for (size_t at = 0; at < record.size(); at += kMoveTextLength) moves.push_back(record.substr(at, kMoveTextLength));
  return {};
}

RecordRefusal replayRecord(GameContext& ctx, std::string_view record, ReplayedMoves* replayed) {
  startNewGame(ctx);
  std::vector<std::string_view> moves;
  if (RecordRefusal refusal = movesOfRecord(record, moves); isRefused(refusal)) return refusal;
  return replayMoves(ctx, moves, kGamesOwnRecord, replayed);
}

namespace {

// The side (0 white, 1 black) that played half-move k (from 0) of ctx's game: the last one was played
// by the side not to move now.
int32_t sideOfHalfMove(const GameContext& ctx, size_t k) {
  return static_cast<int32_t>((static_cast<size_t>(sideNumberOf(ctx.sideToMove)) + ctx.choosers.size() - k) % 2);
}

}  // namespace

void creditMovesBySide(GameContext& ctx, std::array<bool, 2> people) {
  for (size_t k = 0; k < ctx.choosers.size(); ++k) {
    ctx.choosers[k] = people[static_cast<size_t>(sideOfHalfMove(ctx, k))] ? Chooser::person : Chooser::computer;
  }
}

namespace {

// The SAN of moves replayed on replay, whose game has just started.
bool sanOfReplay(GameContext& replay, std::span<const std::string_view> moves, std::vector<std::string>& san) {
  ReplayedMoves replayed;
  // Written as played: a GUI's game may have gone on past a fourth occurrence.
  const bool whole = !isRefused(replayMoves(replay, moves, {FourthOccurrence::playsOn, true}, &replayed));
  san = whole ? std::move(replayed.san) : std::vector<std::string>{};
  return whole;
}

}  // namespace

bool sanOfRecord(std::span<const std::string_view> moves, std::vector<std::string>& san) {
  GameContext replay;
  initGameContext(replay);
  startNewGame(replay);
  return sanOfReplay(replay, moves, san);
}

bool sanOfRecordFrom(const FenPosition& start, std::span<const std::string_view> moves, std::vector<std::string>& san) {
  GameContext replay;
  initGameContext(replay);
  startGameFromPosition(replay, start);
  return sanOfReplay(replay, moves, san);
}

bool sanOfGame(const GameContext& ctx, std::vector<std::string>& san) {
  std::vector<std::string_view> moves;
  for (int32_t k = 1; k <= moveCount(ctx.moveHistory); ++k) moves.push_back(moveAt(ctx.moveHistory, k));
  return sanOfRecord(moves, san);
}

std::array<bool, 2> sidesOfPeople(const GameContext& ctx, bool gameOver) {
  std::array<bool, 2> people{};
  for (size_t k = 0; k < ctx.choosers.size(); ++k) {
    if (ctx.choosers[k] == Chooser::person) people[static_cast<size_t>(sideOfHalfMove(ctx, k))] = true;
  }
  if (!gameOver && ctx.gameMode != autoPlay) people[ctx.gameMode == humanBlack ? 1 : 0] = true;
  return people;
}
