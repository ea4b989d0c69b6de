// The fast rules against the literal square-by-square rules, on positions from random games and on
// random boards: identical lists in identical order, identical flags and control maps.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/cli/splitmix64.h"
#include "game/game_driver.h"
#include "rules/legality.h"
#include "rules/move_generator.h"
#include "rules/square_control.h"
#include "support/analysis_lists.h"
#include "support/positions.h"
#include "support/reference_rules.h"

namespace {

struct Sample {
  Board board;
  Side sideToMove;
  CastlingFlags rights;
  CastlingFlags castleOk;
  int32_t enPassantFile;
  MoveText lastMove;
};

// Positions met in games of random legal moves.
std::vector<Sample> gamePositions(uint64_t seed, int32_t games, int32_t maxPlies) {
  SplitMix64 random{seed};
  std::vector<Sample> samples;
  for (int32_t game = 0; game < games; ++game) {
    GameContext ctx = newGameContext();
    for (int32_t ply = 0; ply < maxPlies; ++ply) {
      // The turn has to begin before the sample is copied, because the flags and the legal list
      // read below belong to the current turn.
      beginTurn(ctx);
      // Taken before the test for the end of the game, so final positions, such as mates with an
      // empty list, are compared too.
      samples.push_back({ctx.board, ctx.sideToMove, ctx.castlingRights, ctx.castleOk, ctx.enPassantFile, ctx.lastMove});
      if (isGameOver(statusOf(ctx))) break;
      // Moves are numbered from 1 while the draw starts at 0: with 20 moves, 0 to 19 becomes 1 to
      // 20.
      playTurnMove(ctx, moveAt(ctx.legalMoves, 1 + randomBelow(random, moveCount(ctx.legalMoves))));
    }
  }
  return samples;
}

// Boards with pieces anywhere, kings at home and rooks in corners often, and a pawn that may just
// have advanced two squares.
std::vector<Sample> randomBoards(uint64_t seed, int32_t count) {
  SplitMix64 random{seed};
  std::vector<Sample> samples;
  for (int32_t i = 0; i < count; ++i) {
    Sample sample{};
    if (randomBelow(random, 2) == 0) {
      sample.board[60] = kWhiteKing;
      sample.board[4] = kBlackKing;
      for (const Square corner : {0, 7}) sample.board[corner] = randomBelow(random, 4) ? kBlackRook : kEmpty;
      for (const Square corner : {56, 63}) sample.board[corner] = randomBelow(random, 4) ? kWhiteRook : kEmpty;
    } else {
      sample.board[randomBelow(random, 64)] = kWhiteKing;
      sample.board[randomBelow(random, 64)] = kBlackKing;
    }
    const int32_t pieces = 2 + randomBelow(random, 24);
    for (int32_t k = 0; k < pieces; ++k) {
      const Square s = randomBelow(random, 64);
      if (pieceKindOf(sample.board[s]) != kKing) sample.board[s] = 1 + randomBelow(random, 10);
    }
    sample.sideToMove = sideOfNumber(randomBelow(random, 2));
    for (int32_t flag = 0; flag < 4; ++flag) {
      sample.rights[flag] = randomBelow(random, 3) ? 1 : 0;
      sample.castleOk[flag] = randomBelow(random, 3) ? 1 : 0;
    }
    // Often a pawn of the other side that has just advanced two squares, with a mover's pawn beside it.
    const Side mover = sample.sideToMove;
    const int32_t forward = mover == kWhite ? -8 : 8;
    const int32_t file = randomBelow(random, 8);
    const Square landed = (mover == kWhite ? 3 : 4) * 8 + file;
    if (randomBelow(random, 2) == 0) {
      sample.board[landed] = pieceCodeOf(otherSide(mover), kPawn);
      sample.board[landed + forward] = kEmpty;
      sample.board[landed + 2 * forward] = kEmpty;
      const Square beside = landed + (randomBelow(random, 2) == 0 ? -1 : 1);
      if (beside / 8 == landed / 8 && beside >= 0) sample.board[beside] = pieceCodeOf(mover, kPawn);
      appendMove(sample.lastMove, landed + 2 * forward, landed);
      sample.enPassantFile = randomBelow(random, 4) == 0 ? randomBelow(random, 9) : file + 1;
    } else {
      sample.enPassantFile = randomBelow(random, 9);
      appendMove(sample.lastMove, randomBelow(random, 64), randomBelow(random, 64));
    }
    samples.push_back(sample);
  }
  return samples;
}

void expectSameRules(const Sample& sample) {
  const SpecialMoveContext context{sample.lastMove, sample.enPassantFile, sample.rights, sample.castleOk};
  for (const Side side : {kWhite, kBlack}) {
    for (int32_t bits = 0; bits < 8; ++bits) {
      const GeneratorOptions options{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
      const MoveList fast = generateMoves(sample.board, side, options, context);
      ASSERT_EQ(fast, reference::generateMoves(sample.board, side, options, context))
          << "side " << sideIndexOf(side) << " options " << bits;
      if (!options.includeKing) continue;  // filtered lists: the callers' kinds
      MoveBuffer legal;
      collectLegalMovesWith(sample.board, piecesOf(sample.board), side, options, context, legal);
      ASSERT_EQ(moveListOf(legal), reference::legalityFilter(sample.board, side, fast))
          << "side " << sideIndexOf(side) << " options " << bits;
    }
  }
  const ThreatScanResult threats = threatScan(piecesOf(sample.board), sample.sideToMove);
  const ThreatScanResult expected = reference::threatScan(sample.board, sample.sideToMove);
  ASSERT_EQ(threats.inCheck, expected.inCheck);
  ASSERT_EQ(threats.castleOk, expected.castleOk);

  TurnRules rules;
  runTurnPipeline(sample.board, sample.sideToMove, sample.rights, sample.enPassantFile, sample.lastMove, rules);
  const SpecialMoveContext turnContext{sample.lastMove, sample.enPassantFile, sample.rights, expected.castleOk};
  const MoveList candidates = reference::generateMoves(sample.board, sample.sideToMove, kTurnMoves, turnContext);
  ASSERT_EQ(rules.legalMoves, reference::legalityFilter(sample.board, sample.sideToMove, candidates));
  ASSERT_EQ(rules.inCheck, expected.inCheck);
  // The compact pipeline, and its count alone, as perft and the follow-ups use them.
  const PieceMasks masks = piecesOf(sample.board);
  MoveBuffer compact;
  collectLegalMoves(sample.board, masks, sample.sideToMove, sample.rights, sample.enPassantFile, sample.lastMove,
                    compact);
  ASSERT_EQ(moveListOf(compact), rules.legalMoves);
  collectFirstLegalMove(sample.board, masks, sample.sideToMove, sample.rights, sample.enPassantFile, sample.lastMove,
                        kAllSquares, compact);
  ASSERT_EQ(moveListOf(compact), rules.legalMoves.substr(0, kMoveTextLength));
  // The first move onto each square, occupied or not.
  for (Square onto = 0; onto < 64; ++onto) {
    collectFirstLegalMove(sample.board, masks, sample.sideToMove, sample.rights, sample.enPassantFile, sample.lastMove,
                          bitOf(onto), compact);
    MoveList first;
    for (int32_t k = 1; k <= moveCount(rules.legalMoves) && first.empty(); ++k) {
      if (moveTo(moveAt(rules.legalMoves, k)) == onto) first = moveAt(rules.legalMoves, k);
    }
    ASSERT_EQ(moveListOf(compact), first) << "onto " << onto;
  }
  ASSERT_EQ(
      countLegalMoves(sample.board, masks, sample.sideToMove, sample.rights, sample.enPassantFile, sample.lastMove),
      moveCount(rules.legalMoves));
  // Generation and legality in one pass, with the switches of the opponent's replies.
  const GeneratorOptions replies{true, true, false};
  collectLegalMovesWith(sample.board, masks, sample.sideToMove, replies, context, compact);
  ASSERT_EQ(moveListOf(compact),
            reference::legalityFilter(sample.board, sample.sideToMove,
                                      reference::generateMoves(sample.board, sample.sideToMove, replies, context)));

  std::array<int32_t, 64> control{};
  buildSquareControl(sample.board, control);
  ASSERT_EQ(control, reference::squareControl(sample.board));
}

TEST(RulesAgainstReference, PositionsFromRandomGames) {
  const std::vector<Sample> samples = gamePositions(20261222, 12, 160);
  // Twelve games of 160 plies give at most 1920 samples. The lower bound fails the test if games
  // end so early that little is compared.
  ASSERT_GT(samples.size(), 800u);
  for (size_t i = 0; i < samples.size(); ++i) {
    SCOPED_TRACE("game position " + std::to_string(i));
    expectSameRules(samples[i]);
    // Without this the loop would go on after a mismatch and report many more positions.
    if (HasFatalFailure()) return;
  }
}

TEST(RulesAgainstReference, RandomBoards) {
  const std::vector<Sample> samples = randomBoards(7, 800);
  for (size_t i = 0; i < samples.size(); ++i) {
    SCOPED_TRACE("random board " + std::to_string(i));
    expectSameRules(samples[i]);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
