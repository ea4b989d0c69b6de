// Whole games with the computer: quirval-cli's think, selfplay and bench, and a soak of seeded games
// against a random mover that checks the game state's invariants at every turn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/splitmix64.h"
#include "choice/follow_ups.h"
#include "game/game_driver.h"
#include "search/candidate_tree.h"
#include "support/analysis_lists.h"
#include "support/positions.h"
#include "support/run_cli.h"
#include "support/text_lines.h"

namespace {

// Position (from 1) of word in words; 0 when absent.
int32_t indexOfWord(const std::vector<std::string>& words, const std::string& word) {
  for (size_t k = 0; k < words.size(); ++k) {
    if (words[k] == word) return static_cast<int32_t>(k) + 1;
  }
  return 0;
}

// The word expected on the second line of selfplay's output. Any status other than the three
// endings maps to "unfinished", which is also what a game cut off by --max-plies reports.
const char* resultWordOf(GameStatus status) {
  switch (status) {
    case GameStatus::checkmate: return "ESCHEC ET MAT";
    case GameStatus::stalemate: return "PAT";
    case GameStatus::draw: return "PARTIE REMISE";
    default: return "unfinished";
  }
}

// Two runs must print the same text. The printed game is then replayed in this process through the
// game driver, which must choose the same move on every turn, so a difference between the command
// line and the driver shows at the first move that departs.
TEST(Selfplay, DeterministicLegalAndEndsAsItSays) {
  const CliResult first = runCli("selfplay");
  const CliResult second = runCli("selfplay");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
  const std::vector<std::string> lines = linesOf(first.out);
  ASSERT_EQ(lines.size(), 2u);
  const std::vector<std::string> moves = wordsOf(lines[0]);
  // Four moves of four letters and three spaces make the 19 characters compared below.
  ASSERT_GE(moves.size(), 4u);
  // The computer on both sides always opens with the sixth book line.
  EXPECT_EQ(lines[0].substr(0, 19), "e2e4 e7e5 g1f3 b8c6");

  GameContext ctx = newGameContext();
  for (size_t k = 0; k < moves.size(); ++k) {
    beginTurn(ctx);
    ASSERT_FALSE(isGameOver(statusOf(ctx))) << "move " << k + 1 << " after the end";
    analyseTurn(ctx);
    ASSERT_EQ(ctx.chosenMove, moves[k]) << "move " << k + 1;
    ASSERT_TRUE(playTurnMove(ctx, moves[k])) << "move " << k + 1 << " " << moves[k];
    releaseTurnAnalysis(ctx);
  }
  // The loop reads the status only at the start of a turn, so the position after the last move
  // needs a turn of its own before its result can be compared.
  beginTurn(ctx);
  EXPECT_EQ(lines[1], resultWordOf(statusOf(ctx)));
  EXPECT_NE(lines[1], "unfinished") << "the default of 2000 half-moves is reached";
}

TEST(Selfplay, StopsAfterMaxPlies) {
  const CliResult result = runCli("selfplay --max-plies 12");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::string> lines = linesOf(result.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(wordsOf(lines[0]).size(), 12u);
  EXPECT_EQ(lines[1], "unfinished");
  // With no half-moves allowed the move line is still printed, but empty, so the output keeps its
  // two lines.
  EXPECT_EQ(linesOf(runCli("selfplay --max-plies 0").out), (std::vector<std::string>{"", "unfinished"}));
}

TEST(Think, ChosenMoveThenOneLinePerCandidate) {
  const CliResult plain = runCli("think e2e4 e7e5");
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(plain.out, "g1f3\n");

  const CliResult scored = runCli("think --scores e2e4");
  ASSERT_EQ(scored.exitCode, 0) << scored.err;
  const std::vector<std::string> lines = linesOf(scored.out);
  const std::vector<std::string> legal = wordsOf(runCli("legal e2e4").out);
  ASSERT_EQ(lines.size(), legal.size() + 1);
  EXPECT_EQ(lines[0], "e7e5");  // the book's answer
  for (size_t k = 0; k < legal.size(); ++k) {
    const std::vector<std::string> fields = wordsOf(lines[k + 1]);
    // A line holds the move, its score and 32 slots. Slots count from 1, so slot n is field n + 1.
    ASSERT_EQ(fields.size(), 34u) << lines[k + 1];
    EXPECT_EQ(fields[0], legal[k]);
    double sum = 0;
    for (size_t slot = 2; slot < fields.size(); ++slot) sum += std::strtod(fields[slot].c_str(), nullptr);
    // The slots are added up from their printed, rounded text, so the sum can only come close to
    // the printed score.
    EXPECT_NEAR(std::strtod(fields[1].c_str(), nullptr), sum, 0.5) << lines[k + 1];
  }
  // c7c6 goes to a square black controls three times over: slot 20 prints as %g of 0.3f.
  const int32_t c6 = indexOfWord(legal, "c7c6");
  ASSERT_GT(c6, 0);
  EXPECT_EQ(wordsOf(lines[c6])[21], "0.3") << lines[c6];
}

TEST(Think, GameOverAndBadInputExitTwo) {
  const CliResult mate = runCli("think f2f3 e7e5 g2g4 d8h4");
  EXPECT_EQ(mate.exitCode, 2);
  EXPECT_EQ(mate.out, "");
  EXPECT_NE(mate.err.find("checkmate"), std::string::npos) << mate.err;
  // In turn: an illegal move, an unknown option, a move where none is taken, an option without its
  // value, a value that is not a number, and a surplus argument. Each must leave standard output
  // empty and give its reason on a single line.
  for (const char* arguments :
       {"think e2e5", "think --fast", "selfplay e2e4", "selfplay --max-plies", "selfplay --max-plies x", "bench 3"}) {
    const CliResult result = runCli(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments;
    EXPECT_EQ(result.out, "") << arguments;
    EXPECT_EQ(linesOf(result.err).size(), 1u) << arguments << ": " << result.err;
  }
}

TEST(Bench, FingerprintAndFigures) {
  const CliResult result = runCli("bench");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::string> lines = linesOf(result.out);
  ASSERT_EQ(lines.size(), 7u) << result.out;
  EXPECT_TRUE(lines[0].starts_with("positions: ")) << lines[0];
  EXPECT_TRUE(lines[1].starts_with("candidates: ")) << lines[1];
  // The engine's fingerprint: it changes only with the engine's behaviour, on purpose.
  EXPECT_EQ(lines[2], "hash: c6da9cb5743fcd4c");
  EXPECT_TRUE(lines[3].starts_with("median: ")) << lines[3];
  EXPECT_TRUE(lines[4].starts_with("worst: ")) << lines[4];
  EXPECT_TRUE(lines[5].starts_with("p99: ")) << lines[5];
  EXPECT_TRUE(lines[6].starts_with("positions per second: ")) << lines[6];
  // The distribution is ordered: median <= p99 <= worst.
  const auto figure = [](const std::string& line) { return std::stod(line.substr(line.find(':') + 1)); };
  EXPECT_LE(figure(lines[3]), figure(lines[5]));
  EXPECT_LE(figure(lines[5]), figure(lines[4]));
  EXPECT_GT(figure(lines[6]), 0);
  // Only the first three lines must repeat between runs, since the rest are timings. The 3 added
  // to their lengths counts the line breaks.
  EXPECT_EQ(runCli("bench").out.substr(0, lines[0].size() + lines[1].size() + lines[2].size() + 3),
            result.out.substr(0, lines[0].size() + lines[1].size() + lines[2].size() + 3));
}

// The invariants of the game state between turns, and what the analysis promises.
void expectSoundTurn(const GameContext& ctx, const CastlingFlags& previousRights) {
  int32_t whiteKings = 0, blackKings = 0;
  for (const PieceCode code : ctx.board) {
    whiteKings += code == kWhiteKing ? 1 : 0;
    blackKings += code == kBlackKing ? 1 : 0;
  }
  ASSERT_EQ(whiteKings, 1);
  ASSERT_EQ(blackKings, 1);
  ASSERT_EQ(static_cast<size_t>(ctx.plyCount) * 4, ctx.moveHistory.size());
  ASSERT_EQ(ctx.sideToMove, sideOfNumber(ctx.plyCount % 2));
  for (int32_t flag = 0; flag < 4; ++flag) ASSERT_LE(ctx.castlingRights[flag], previousRights[flag]);
  ASSERT_EQ(ctx.rootMoves, ctx.legalMoves);
  ASSERT_TRUE(listContains(ctx.rootMoves, ctx.chosenMove)) << ctx.chosenMove;
  const CandidateTree& tree = ctx.analysis.tree;
  ASSERT_EQ(tree.candidateCount, moveCount(ctx.rootMoves));
  for (int32_t i = 1; i <= tree.candidateCount; ++i) {
    for (int32_t j = replyCountOf(tree, i) + 1; j <= tree.maxReplies; ++j) {
      ASSERT_EQ(replyBoardOf(tree, i, j), Board{});
      ASSERT_EQ(tree.replyGivesCheck[replyIndexOf(tree, i, j)], 0);
      ASSERT_TRUE(followUpMovesOf(ctx, i, j).empty());
    }
  }
}

// QUIRVAL_SOAK_GAMES sets the number of games (make soak runs many); a few by default.
int32_t soakGames() {
  // Text that is not a number reads as 0 games, and the turn count at the end of the soak then
  // fails.
  const char* games = std::getenv("QUIRVAL_SOAK_GAMES");
  return games != nullptr ? std::atoi(games) : 24;
}

TEST(Soak, ComputerAgainstARandomMover) {
  const int32_t games = soakGames();
  int32_t turns = 0;
  GameContext ctx;
  initGameContext(ctx);
  for (int32_t game = 0; game < games; ++game) {
    SplitMix64 random{0x5EED0000ULL + static_cast<uint64_t>(game)};
    const Side randomSide = sideOfNumber(game % 2);
    // One context for every game, as the program has: nothing may leak from one game to the next.
    startNewGame(ctx);
    CastlingFlags rights = ctx.castlingRights;
    for (int32_t ply = 0; ply < 400; ++ply) {
      beginTurn(ctx);
      if (isGameOver(statusOf(ctx))) break;
      analyseTurn(ctx);
      SCOPED_TRACE("game " + std::to_string(game) + " after " + ctx.moveHistory);
      expectSoundTurn(ctx, rights);
      if (HasFatalFailure()) return;
      rights = ctx.castlingRights;
      const MoveText move = ctx.sideToMove == randomSide
                                ? MoveText(moveAt(ctx.rootMoves, 1 + randomBelow(random, moveCount(ctx.rootMoves))))
                                : ctx.chosenMove;
      ASSERT_TRUE(playTurnMove(ctx, move));
      releaseTurnAnalysis(ctx);
      ++turns;
    }
  }
  EXPECT_GT(turns, games * 20);
}

}  // namespace
