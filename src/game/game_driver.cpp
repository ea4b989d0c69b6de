// The rule steps of a turn, called in order by the main loop and by the command-line tool, and the
// playing of a move for every front end.
#include "game/game_driver.h"

#include <cstddef>
#include <iterator>

#include "choice/follow_ups.h"
#include "choice/move_choice.h"
#include "choice/opening_book.h"
#include "choice/selection.h"
#include "game/players.h"
#include "rules/legality.h"
#include "rules/move_apply.h"
#include "rules/outside_text.h"
#include "rules/position.h"
#include "rules/position_history.h"
#include "rules/square_control.h"
#include "search/candidate_tree.h"

namespace {

// A status's names, in the order of GameStatus.
struct StatusNames {
  const char* name;     // one lower-case word
  const char* words;    // the game's own, as the side panel shows them
  const char* english;  // as players say it
};

constexpr StatusNames kStatusNames[] = {
    {"play", "", ""},
    {"check", "ESCHEC", "check"},
    {"checkmate", "ESCHEC ET MAT", "checkmate"},
    {"stalemate", "PAT", "stalemate"},
    {"draw", "PARTIE REMISE", "draw by repetition"},
};
static_assert(std::size(kStatusNames) == static_cast<size_t>(GameStatus::draw) + 1);

const StatusNames& namesOf(GameStatus status) { return kStatusNames[static_cast<size_t>(status)]; }

// Applies lastMove, crediting it to whoever the mode gives the side to move.
void applyCredited(GameContext& ctx) {
  ctx.choosers.push_back(computerToMove(ctx) ? Chooser::computer : Chooser::person);
  applyMove(ctx);
}

OutsideMoveCheck refused(OutsideMove kind, std::string_view move, const char* why) {
  return {kind, quotedOutsideText(move) + why};
}

}  // namespace

const char* statusName(GameStatus status) { return namesOf(status).name; }

const char* statusWords(GameStatus status) { return namesOf(status).words; }

const char* statusInEnglish(GameStatus status) { return namesOf(status).english; }

GameResult resultOf(GameStatus status, int32_t sideToMove) {
  switch (status) {
    case GameStatus::checkmate: return sideToMove == 0 ? GameResult::blackWins : GameResult::whiteWins;
    case GameStatus::stalemate:
    case GameStatus::draw: return GameResult::draw;
    case GameStatus::play:
    case GameStatus::check: break;
  }
  return GameResult::none;
}

const char* resultInEnglish(GameStatus status, int32_t sideToMove) {
  constexpr const char* kWords[] = {"", "white wins", "black wins", "a draw"};
  return kWords[static_cast<size_t>(resultOf(status, sideToMove))];
}

void startNewGame(GameContext& ctx) {
  // A new game started during a person's move abandons that turn's analysis.
  releaseTurnAnalysis(ctx);
  resetForNewGame(ctx);
}

void recordPosition(GameContext& ctx) {
  appendPositionRecord(ctx.positionHistory, ctx.board, ctx.sideToMove, ctx.enPassantFile, ctx.castlingRights);
  // The earlier records: plyCount of them in a game from the start; after a set-up position the
  // history begins there, so only the records actually kept.
  const int32_t earlier =
      ctx.setUpPosition ? static_cast<int32_t>(ctx.positionHistory.size() / kPositionRecordLength) - 1 : ctx.plyCount;
  ctx.repetitionDraw = repetitionDrawOf(ctx.positionHistory, earlier);
}

void computeTurnRules(GameContext& ctx) {
  buildSquareControl(ctx.board, ctx.squareControl);
  TurnRules rules;
  rules.legalMoves.swap(ctx.legalMoves);  // reuse the list's storage
  runTurnPipeline(ctx.board, ctx.sideToMove, ctx.castlingRights, ctx.enPassantFile, ctx.lastMove, rules);
  ctx.inCheck = rules.inCheck;
  ctx.castleOk = rules.castleOk;
  ctx.legalMoves.swap(rules.legalMoves);
}

void beginTurn(GameContext& ctx) {
  recordPosition(ctx);
  computeTurnRules(ctx);
}

GameStatus statusOf(const GameContext& ctx) {
  if (ctx.legalMoves.empty()) return ctx.inCheck ? GameStatus::checkmate : GameStatus::stalemate;
  if (ctx.repetitionDraw) return GameStatus::draw;
  return ctx.inCheck ? GameStatus::check : GameStatus::play;
}

GameStatus statusUnder(const GameContext& ctx, FourthOccurrence rule) {
  const GameStatus status = statusOf(ctx);
  if (status != GameStatus::draw || rule == FourthOccurrence::endsTheGame) return status;
  return ctx.inCheck ? GameStatus::check : GameStatus::play;
}

void analyseTurn(GameContext& ctx, BookUse book) {
  ctx.rootMoves = ctx.legalMoves;
  buildCandidateTree(ctx.board, ctx.castlingRights, ctx.sideToMove, ctx.legalMoves, ctx.analysis.tree);
  expandFollowUps(ctx);
  scoreCandidates(ctx);
  selectMove(ctx);
  if (book == BookUse::consult) consultBook(ctx);
}

void releaseTurnAnalysis(GameContext& ctx) {
  releaseCandidateTree(ctx.analysis.tree);
  releaseMoveChoice(ctx.analysis.choice);
}

bool playTurnMove(GameContext& ctx, std::string_view move) {
  ctx.lastMove.assign(move);
  if (!listContains(ctx.legalMoves, ctx.lastMove)) return false;
  applyCredited(ctx);
  return true;
}

OutsideMoveCheck checkOutsideMove(const GameContext& ctx, std::string_view move) {
  if ((move.size() != kMoveTextLength && move.size() != kMoveTextLength + 1) ||
      !isMoveText(move.substr(0, kMoveTextLength))) {
    return refused(OutsideMove::notAMove, move,
                   " is not a move: expected two square names such as e2e4 (files a-h, ranks 1-8)");
  }
  const int32_t kind = promotionKindOf(move);
  if (move.size() > kMoveTextLength) {
    if (kind == 0) return refused(OutsideMove::notAMove, move, " is not a move: a promotion letter is q, r, b or n");
    if (!isPromotion(ctx.board, move))
      return refused(OutsideMove::notAMove, move, " is not a pawn's move to the last rank");
  }
  const std::string_view squares = move.substr(0, kMoveTextLength);
  // The game's pawn always becomes a queen: e7e8 and e7e8q are its move, e7e8n is chess's alone.
  if (listContains(ctx.legalMoves, squares))
    return {kind == kQueen ? OutsideMove::gamesOwn : OutsideMove::chessOnly, {}};
  if (isChessCastling(ctx.board, ctx.sideToMove, ctx.castlingRights, squares)) return {OutsideMove::chessOnly, {}};
  return refused(OutsideMove::notLegal, move, " is not legal here");
}

std::string playOutsideMove(GameContext& ctx, std::string_view move) {
  OutsideMoveCheck check = checkOutsideMove(ctx, move);
  if (check.kind == OutsideMove::notAMove || check.kind == OutsideMove::notLegal) return std::move(check.reason);
  ctx.lastMove.assign(move.substr(0, kMoveTextLength));
  applyCredited(ctx);
  // applyMove made the pawn a queen; the next turn's position record and rules read the board.
  placePromotedPiece(ctx.board, move);
  return {};
}
