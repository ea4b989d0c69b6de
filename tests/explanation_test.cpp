// The explanation of a choice: each feature named in words with its value, the terms adding up to the
// scores the selection compared over the bench's corpus, the book named on every book move, ties,
// and a person's move beside the choice.
#include "choice/explanation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/splitmix64.h"
#include "choice/explanation_json.h"
#include "choice/explanation_text.h"
#include "choice/feature_words.h"
#include "choice/opening_book.h"
#include "game/game_driver.h"
#include "game/half_move_explanation.h"
#include "rules/fen.h"
#include "support/positions.h"

namespace {

// The analysed turn of a game from fen (empty: the initial position) after the moves.
GameContext analysedGame(std::string_view fen, std::initializer_list<std::string_view> moves) {
  GameContext ctx = newGameContext();
  if (!fen.empty()) {
    FenPosition position;
    EXPECT_EQ(parseFen(fen, position), "") << fen;
    startGameFromPosition(ctx, position);
  }
  for (const std::string_view move : moves) {
    beginTurn(ctx);
    EXPECT_TRUE(playTurnMove(ctx, move)) << move;
  }
  beginTurn(ctx);
  analyseTurn(ctx);
  return ctx;
}

// The positions that isolate each slot, and a few more for the other words of a slot; the explanation
// of the candidate, told as the move played, names the feature with its value.
TEST(Explanation, EachFeatureInWordsWithItsValue) {
  struct Case {
    int32_t slot;
    const char* fen;  // empty: the initial position, then the moves
    std::initializer_list<std::string_view> moves;
    const char* candidate;
    const char* words;
  };
  const Case cases[] = {
      {kCapturedKindSlot, "7k/8/8/4p3/3Q4/8/8/7K b - - 0 1", {}, "e5d4", "takes a queen +5"},
      {kGivesCheckSlot, "4k3/r7/8/8/8/8/8/4K3 b - - 0 1", {}, "a7a1", "checks +1"},
      {kMatesOpponentSlot, "7K/8/6k1/8/8/8/8/r7 b - - 0 1", {}, "a1a8", "mates +99"},
      {kStalematesOpponentSlot,
       "8/8/8/8/6q1/8/5k2/7K b - - 0 1",
       {},
       "g4g3",
       "stalemates: leaves the opponent no move, not in check +98"},
      {kAllowsMateSlot, "6k1/p4ppp/8/8/8/8/6PP/1R4K1 b - - 0 1", {}, "a7a6", "allows a mate in reply -99"},
      {kKnightDevelopmentSlot, "", {"e2e4"}, "b8c6", "develops the knight +1"},
      {kKnightDevelopmentSlot, "", {"e2e4"}, "b8a6", "puts the knight on an edge file -1"},
      {kKnightForkSlot, "r3k3/8/8/3N4/8/8/8/4K3 w - - 0 1", {}, "d5c7", "the knight attacks bigger pieces +10"},
      {kBishopDevelopmentSlot,
       "2b1k3/8/8/2N5/8/8/5N2/4K3 b - - 0 1",
       {},
       "c8f5",
       "develops the bishop, 2 knights 3 squares in line +3"},
      {kBishopDevelopmentSlot, "", {"e2e4", "e7e5"}, "f1c4", "develops the bishop +1"},
      {kBishopDevelopmentSlot,
       "4k3/8/8/3b4/1N6/8/8/4K3 b - - 0 1",
       {},
       "d5e4",
       "a knight 3 squares in line with the bishop +1"},
      {kCastlesSlot, "r3k3/8/8/8/8/8/8/4K3 b q - 0 1", {}, "e8c8", "castles +3"},
      {kHangingPenaltySlot,
       "4k3/3r4/8/8/8/8/8/3QK3 w - - 0 1",
       {},
       "d1d7",
       "leaves the queen where it can be taken and not taken back -2"},
      {kTradeGainSlot, "4k3/8/8/3p4/4N3/8/8/4K3 b - - 0 1", {}, "d5e4", "takes a bigger piece +10"},
      {kTradeGainSlot, "4k3/8/8/4p3/3P4/8/8/4K3 b - - 0 1", {}, "e5d4", "takes a piece of its own kind +1"},
      {kSafePawnCaptureSlot,
       "4k3/8/8/4p3/3P4/8/8/4K3 b - - 0 1",
       {},
       "e5d4",
       "takes with a pawn that no reply can take +10"},
      {kPawnThreatSlot, "4k3/3p4/8/4N3/8/8/8/4K3 b - - 0 1", {}, "d7d6", "the pawn has a piece diagonally ahead +1"},
      {kExposureSlot,
       "k2q4/8/8/8/8/8/5B2/3R3K b - - 0 1",
       {},
       "d8d4",
       "the replies can take pieces worth 10 in all -10"},
      {kPawnShelterSlot, "4k3/8/3ppp2/8/8/8/8/4K3 b - - 0 1", {}, "e6e5", "own pawns diagonally behind the pawn +2"},
      {kPawnShelterSlot, "8/8/8/8/8/8/3P4/4K2k w - - 0 1", {}, "d2d3", "the pawn leaves the front of its king -1"},
      {kPawnCentralitySlot, "", {"e2e4"}, "d7d5", "a pawn to the d- or e-file +1"},
      {kPawnCentralitySlot, "", {"e2e4"}, "g7g6", "a pawn to the b- or g-file -1"},
      {kPawnCentralitySlot, "", {"e2e4"}, "h7h6", "a pawn to the a- or h-file -2"},
      {kPieceBiasSlot, "r3k3/8/8/8/8/8/8/4K3 b - - 0 1", {}, "a8a7", "moves a rook -1"},
      {kPieceBiasSlot, "r3k3/8/8/8/8/8/8/4K3 b - - 0 1", {}, "e8d8", "moves the king -1"},
      {kPawnControlSlot,
       "4k3/8/8/8/8/2N1P3/5N2/4K3 w - - 0 1",
       {},
       "e3e4",
       "2 more of its pieces than the opponent's watch the pawn's square +0.2"},
      {kPawnControlSlot,
       "4k3/4p3/8/2N5/3N1N2/8/8/4K3 b - - 0 1",
       {},
       "e7e6",
       "3 more of the opponent's pieces than its own watch the pawn's square -0.3"},
      {kMoveReversalSlot, "", {"g1f3", "g8f6", "b1c3"}, "f6g8", "moves a piece straight back -1"},
      {kPawnFormationSlot,
       "4k3/8/8/8/8/5P2/6PP/4K3 w - - 0 1",
       {},
       "h2h3",
       "leaves a pawn with own pawns diagonally ahead on both sides -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(featureName(c.slot)) + " " + c.candidate + ": " + c.words);
    const GameContext ctx = analysedGame(c.fen, c.moves);
    const ChoiceExplanation explanation = explainPlayedMove(ctx, c.candidate);
    const CandidateAccount& played = explanation.played;
    ASSERT_NE(played.index, 0);
    bool named = false;
    for (const ScoreTerm& term : played.terms) {
      if (term.slot != c.slot) continue;
      named = true;
      EXPECT_EQ(term.value, static_cast<double>(slotOf(played.features, c.slot)));
      EXPECT_EQ(term.words + " " + signedValue(term.value), c.words);
    }
    EXPECT_TRUE(named);
    EXPECT_NE(explanationText(explanation).find("  " + std::string(c.words) + "\n"), std::string::npos)
        << explanationText(explanation);
    EXPECT_NE(explanationSentence(explanation).find(c.words), std::string::npos);
  }
}

// Slot 20 rounded as the count rounds it: a half goes to the even sum, and the explanation says so.
TEST(Explanation, TheRoundingSaidAsItIs) {
  // White to move; e4 is watched by five white knights and no black piece: slot 20 is exactly 0.5.
  const GameContext ctx = analysedGame("4k3/8/8/2N5/8/2N1P1N1/3N1N2/4K3 w - - 0 1", {});
  const ChoiceExplanation explanation = explainPlayedMove(ctx, "e3e4");
  const CandidateAccount& push = explanation.played;
  ASSERT_EQ(slotOf(push.features, kPawnControlSlot), 0.5f);
  double withoutRounding = 0;
  const ScoreTerm* rounding = nullptr;
  for (const ScoreTerm& term : push.terms) {
    if (term.slot == 0) {
      rounding = &term;
      break;
    }
    withoutRounding += term.value;
  }
  ASSERT_NE(rounding, nullptr) << explanationText(explanation);
  // The sum up to slot 20 ends in a half; the rounding takes it to the even neighbour.
  EXPECT_EQ(std::abs(rounding->value), 0.5);
  EXPECT_EQ(std::fmod(withoutRounding + rounding->value, 2.0), 0.0);
  EXPECT_EQ(rounding->words, "a half rounded to the even whole number");
  EXPECT_EQ(sumOfTerms(push), push.score);
}

// The corpus of quirval-cli bench, walked as bench walks it: the self-play game, then games against
// a seeded random mover on either side. At every turn the explanation names the move played and the
// book whenever it acts, and every account's terms add up to the score the selection compared.
TEST(Explanation, AddsUpOverTheBenchCorpus) {
  constexpr int32_t kSelfPlayPlies = 2000, kRandomGames = 8, kRandomGamePlies = 300;
  uint64_t hash = 0xCBF29CE484222325ULL;
  int32_t positions = 0, bookMoves = 0, ties = 0, roundings = 0;
  GameContext ctx;
  const auto expectAddsUp = [&](const CandidateAccount& account) {
    ASSERT_NE(account.index, 0) << account.move;
    EXPECT_EQ(account.move, moveAt(ctx.rootMoves, account.index));
    EXPECT_EQ(account.score, ctx.analysis.choice.candidateScore[account.index]);
    EXPECT_EQ(sumOfTerms(account), account.score) << account.move;
    for (const ScoreTerm& term : account.terms) {
      EXPECT_NE(term.value, 0);
      if (term.slot == 0) {
        ++roundings;
        EXPECT_LE(std::abs(term.value), 0.5);
        EXPECT_NE(slotOf(account.features, kPawnControlSlot), 0.0f);
      }
    }
  };
  for (int32_t game = 0; game <= kRandomGames; ++game) {
    const int32_t randomSide = game == 0 ? -1 : game % 2;
    SplitMix64 random{static_cast<uint64_t>(game)};
    initGameContext(ctx);
    startNewGame(ctx);
    ctx.gameMode = autoPlay;
    for (;;) {
      beginTurn(ctx);
      if (isGameOver(statusOf(ctx)) || ctx.plyCount >= (game == 0 ? kSelfPlayPlies : kRandomGamePlies)) break;
      analyseTurn(ctx);
      ++positions;
      for (const char c : ctx.chosenMove) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
      MoveText move = ctx.chosenMove;
      if (sideNumberOf(ctx.sideToMove) == randomSide) move = moveAt(ctx.rootMoves, 1 + randomBelow(random, moveCount(ctx.rootMoves)));

      const ChoiceExplanation explanation = explainPlayedMove(ctx, move);
      SCOPED_TRACE("game " + std::to_string(game) + ", ply " + std::to_string(ctx.plyCount + 1));
      EXPECT_EQ(explanation.chosen.move, ctx.chosenMove);
      const bool book = !bookMoveOf(ctx).empty();
      EXPECT_EQ(explanation.source != ChoiceSource::count, book);
      bookMoves += book ? 1 : 0;
      EXPECT_EQ(explanation.countChoice, moveAt(ctx.analysis.choice.bestMoves, 1));
      expectAddsUp(explanation.chosen);
      expectAddsUp(explanation.played);
      int32_t previous = explanation.source == ChoiceSource::count ? explanation.chosen.score : 1 << 30;
      for (const CandidateAccount& runnerUp : explanation.runnersUp) {
        expectAddsUp(runnerUp);
        EXPECT_NE(runnerUp.move, explanation.chosen.move);
        EXPECT_LE(runnerUp.score, previous);
        previous = runnerUp.score;
      }
      EXPECT_EQ(explanation.runnersUp.size(), std::min<size_t>(kRunnersUp, moveCount(ctx.rootMoves) - 1));
      if (explanation.source == ChoiceSource::count) {
        EXPECT_EQ(explanation.tiedSan.size() + 1, static_cast<size_t>(moveCount(ctx.analysis.choice.bestMoves)));
        ties += explanation.tiedSan.empty() ? 0 : 1;
      }
      ASSERT_TRUE(playTurnMove(ctx, move));
      releaseTurnAnalysis(ctx);
    }
  }
  // The corpus is bench's: its size and its fingerprint.
  EXPECT_EQ(positions, 802);
  EXPECT_EQ(hash, 0xc6da9cb5743fcd4cULL);
  // The cases the explanation has words for all occur in it.
  EXPECT_GT(bookMoves, 0);
  EXPECT_GT(ties, 0);
  EXPECT_GT(roundings, 0);
}

// Along every line of the book, each move the book plays is named with the line it comes from: the
// first line that begins with the game so far, which for a line's second and third move may be an
// earlier line sharing its start.
TEST(Explanation, TheBookNamedOnEveryBookMove) {
  // The line named at plies 2, 3 and 4 when the game follows line k (1 to 13).
  constexpr int32_t kNamedLines[13][3] = {{1, 1, 1},   {1, 1, 2},    {3, 3, 3},   {3, 3, 4}, {3, 3, 5},
                                          {6, 6, 6},   {6, 7, 7},    {6, 8, 8},   {6, 9, 9}, {6, 10, 10},
                                          {6, 11, 11}, {12, 12, 12}, {12, 12, 13}};
  for (size_t k = 0; k < kOpeningBook.size(); ++k) {
    const std::string_view line = kOpeningBook[k];
    SCOPED_TRACE("line " + std::to_string(k + 1));
    GameContext ctx = newGameContext();
    for (int32_t ply = 0; ply <= 4; ++ply) {
      beginTurn(ctx);
      analyseTurn(ctx);
      const ChoiceExplanation explanation = explainChoice(ctx);
      const std::string text = explanationText(explanation);
      EXPECT_EQ(explanation.chosen.move, ctx.chosenMove);
      if (ply == 0) {
        EXPECT_EQ(explanation.source, ChoiceSource::bookFirstMove);
        EXPECT_EQ(ctx.chosenMove, "e2e4");
        EXPECT_TRUE(text.starts_with("Quirval chose e4 from its opening book, which always opens 1. e4.")) << text;
      } else if (ply < 4) {
        const int32_t named = kNamedLines[k][ply - 1];
        const std::string_view namedLine = kOpeningBook[static_cast<size_t>(named - 1)];
        EXPECT_EQ(explanation.source, ChoiceSource::bookLine);
        EXPECT_EQ(explanation.bookLine, named);
        EXPECT_EQ(ctx.chosenMove, namedLine.substr(static_cast<size_t>(ply) * 4, 4));
        const std::string clause = "from its opening book, line " + std::to_string(named) + ", " +
                                   std::string(kOpeningNames[static_cast<size_t>(named - 1)]) + " (1. ";
        EXPECT_NE(text.find(clause), std::string::npos) << text;
        EXPECT_NE(explanationSentence(explanation).find(clause), std::string::npos);
      } else {
        EXPECT_EQ(explanation.source, ChoiceSource::count);
        EXPECT_EQ(text.find("opening book"), std::string::npos) << text;
      }
      releaseTurnAnalysis(ctx);
      if (ply < 4) {
        ASSERT_TRUE(playTurnMove(ctx, line.substr(static_cast<size_t>(ply) * 4, 4)));
      }
    }
  }
}

// Whole texts of a choice by the count with a tie, of a book move, and of a person's moves.
TEST(Explanation, Texts) {
  const std::vector<std::string_view> game = {"e2e4", "e7e5", "g1f3", "b8c6", "c2c3", "f8e7", "f1b5",
                                              "e7f6", "e1g1", "g8e7", "d2d3", "e8g8", "b1d2", "d7d6",
                                              "b5a4", "c6b8", "d3d4", "e5d4", "c3d4", "c8e6"};
  const std::vector<std::string_view> offBook = {"e2e4", "e7e5", "d2d4"};
  std::vector<std::string_view> tied(game.begin(), game.end() - 1);
  tied.push_back("c8g4");
  struct Case {
    const char* name;
    const std::vector<std::string_view>& moves;
    size_t index;
    PlayedBy by;
    const char* text;
  };
  const Case cases[] = {
      {"a tie", game, 19, PlayedBy::computer,
       "Quirval chose Be6 by its count, score 2:\n"
       "  develops the bishop +1\n"
       "  moves a bishop +1\n"
       "Be6 and Bg4 both scored 2; Quirval plays the first it considered.\n"
       "Next by score:\n"
       "  Bg4 2: the same features\n"
       "  c5 1: the pawn has a piece diagonally ahead +1, the replies can take pieces worth 1 in all -1, own pawns "
       "diagonally behind the pawn +1, without develops the bishop +1 and moves a bishop +1\n"
       "  Ng6 1: moves a knight +1, without develops the bishop +1\n"},
      {"a book move", game, 1, PlayedBy::computer,
       "Quirval chose e5 from its opening book, line 6, King's Knight Opening (1. e4 e5 2. Nf3 Nc6). Its count "
       "alone would choose e6, 3; e5 scored 1:\n"
       "  a pawn to the d- or e-file +1\n"
       "Next by score:\n"
       "  e6 3: own pawns diagonally behind the pawn +2, 2 more of its pieces than the opponent's watch the pawn's "
       "square +0.2\n"
       "  Nc6 2: develops the knight +1, moves a knight +1, without a pawn to the d- or e-file +1\n"
       "  Nf6 2: develops the knight +1, moves a knight +1, without a pawn to the d- or e-file +1\n"},
      {"a person's move that is the choice", game, 19, PlayedBy::person,
       "Your Be6 scored 2 by Quirval's count, the move it would have played.\n"
       "Your Be6:\n"
       "  develops the bishop +1\n"
       "  moves a bishop +1\n"},
      {"a person's move tied with the choice", tied, 19, PlayedBy::person,
       "Your Bg4 scored 2 by Quirval's count; it would have played Be6, also 2, the first it considered.\n"
       "Your Bg4:\n"
       "  develops the bishop +1\n"
       "  moves a bishop +1\n"
       "Be6:\n"
       "  develops the bishop +1\n"
       "  moves a bishop +1\n"},
      {"a person's move that is the book's", game, 2, PlayedBy::person,
       "Your Nf3 scored 2 by Quirval's count, the move it would have played from its opening book, line 6, King's "
       "Knight Opening (1. e4 e5 2. Nf3 Nc6).\n"
       "Your Nf3:\n"
       "  develops the knight +1\n"
       "  moves a knight +1\n"},
      {"a person's move beside a book move", offBook, 2, PlayedBy::person,
       "Your d4 scored 0 by Quirval's count; it would have played Nf3, 2, from its opening book, line 6, King's "
       "Knight Opening (1. e4 e5 2. Nf3 Nc6).\n"
       "Your d4:\n"
       "  the pawn has a piece diagonally ahead +1\n"
       "  the replies can take pieces worth 1 in all -1\n"
       "  the pawn leaves the front of its king -1\n"
       "  a pawn to the d- or e-file +1\n"
       "  1 more of the opponent's pieces than its own watch the pawn's square -0.1\n"
       "  rounded to a whole number +0.1\n"
       "Nf3:\n"
       "  develops the knight +1\n"
       "  moves a knight +1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChoiceExplanation explanation;
    ASSERT_TRUE(explainHalfMove(c.moves, c.index, c.by, explanation));
    EXPECT_EQ(explanationText(explanation), c.text);
  }
  ChoiceExplanation untouched;
  EXPECT_FALSE(explainHalfMove(game, game.size(), PlayedBy::person, untouched));
  const std::vector<std::string_view> illegal = {"e2e4", "e2e4"};
  EXPECT_FALSE(explainHalfMove(illegal, 1, PlayedBy::person, untouched));
}

}  // namespace
