// The game record: a replay that names the half-move it refuses and why, the rules a record is held to,
// and who played which side.
#include "game/game_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/pgn.h"
#include "support/positions.h"

namespace {

// g1f3 g8f6 f3g1 f6g8: back where it began, so a record of it n times holds the start n + 1 times.
std::string knightsOutAndBack(int32_t times) {
  std::string record;
  for (int32_t k = 0; k < times; ++k) record += "g1f3g8f6f3g1f6g8";
  return record;
}

// 1. g4 b6 2. e3 Bb7 3. Bh3 a6 4. Ne2 a5: the bishop on b7 attacks h1, so chess lets white castle
// short and the game's own rule (the rook unattacked) does not.
constexpr std::string_view kRookAttacked = "g2g4b7b6e2e3c8b7f1h3a7a6g1e2a6a5";

TEST(GameRecord, ARefusalNamesTheHalfMoveAndWhy) {
  struct Case {
    std::string record;
    int32_t halfMove;  // 0: taken whole
    std::string reason;
  };
  const std::string notAMove = " is not a move: expected two square names such as e2e4 (files a-h, ranks 1-8)";
  const Case cases[] = {
      {"", 0, ""},
      {"e2e4e7e5g1f3", 0, ""},
      {knightsOutAndBack(2), 0, ""},  // the start's third occurrence: play goes on
      {"e2e4e7", 2, "\"e7\"" + notAMove},
      {"e2e4E7E5", 2, "\"E7E5\"" + notAMove},
      {std::string("e2e4\0e7e5", 9), 2, "\"\\x00e7e\"" + notAMove},
      {"e2e4e7e5e1e3", 3, "\"e1e3\" is not legal here"},
      {"e2e4e7e5e2e4", 3, "\"e2e4\" is not legal here"},
      {std::string(kRookAttacked) + "e1g1", 9, "\"e1g1\" is not legal here"},  // chess's castling alone
      {"f2f3e7e5g2g4d8h4a2a3", 5, "\"a2a3\" comes after the end of the game (checkmate)"},
      {knightsOutAndBack(3) + "e2e4", 13, "\"e2e4\" comes after the end of the game (draw)"},
      // At the bound the length is no reason; the fourth occurrence ends the game long before.
      {knightsOutAndBack(kMaxRecordPlies / 4), 13, "\"g1f3\" comes after the end of the game (draw)"},
      {knightsOutAndBack(kMaxRecordPlies / 4) + "e2e4", kMaxRecordPlies + 1, "the game is longer than 4000 half-moves"},
  };
  for (const Case& c : cases) {
    GameContext ctx;
    initGameContext(ctx);
    const RecordRefusal refusal = replayRecord(ctx, c.record);
    EXPECT_EQ(refusal.halfMove, c.halfMove) << c.record.substr(0, 40);
    EXPECT_EQ(refusalReason(refusal), c.reason) << c.record.substr(0, 40);
    EXPECT_EQ(isRefused(refusal), c.halfMove > 0);
    if (!isRefused(refusal)) {
      EXPECT_EQ(ctx.moveHistory, c.record);
    }
  }
}

// A GUI's moves (the rules of uci and the commands): chess's castling and underpromotion stand, and the
// fourth occurrence may or may not end the game; the half-move counts from the first move given.
TEST(GameRecord, OutsideMovesFollowTheRulesTheyAreReplayedUnder) {
  struct Case {
    std::vector<std::string_view> moves;
    RecordRules rules;
    int32_t halfMove;
    std::string reason;
  };
  const RecordRules chessGame{FourthOccurrence::playsOn, true};
  const RecordRules quirvalGame{FourthOccurrence::endsTheGame, true};
  std::vector<std::string_view> castling;
  for (int32_t k = 1; k <= moveCount(kRookAttacked); ++k) castling.push_back(moveAt(kRookAttacked, k));
  castling.push_back("e1g1");
  std::vector<std::string_view> repeated;
  for (int32_t k = 0; k < 3; ++k) repeated.insert(repeated.end(), {"g1f3", "g8f6", "f3g1", "f6g8"});
  repeated.push_back("e2e4");
  const Case cases[] = {
      {castling, quirvalGame, 0, ""},
      {castling, kGamesOwnRecord, 9, "\"e1g1\" is not legal here"},
      {repeated, chessGame, 0, ""},
      {repeated, quirvalGame, 13, "\"e2e4\" comes after the end of the game (draw)"},
      {{"e2e4q"}, chessGame, 1, "\"e2e4q\" is not a pawn's move to the last rank"},
      {{"e2e4", "e7e5x"}, chessGame, 2, "\"e7e5x\" is not a move: a promotion letter is q, r, b or n"},
      {{"e2e4", "e7e5", "e2e4"}, chessGame, 3, "\"e2e4\" is not legal here"},
  };
  for (const Case& c : cases) {
    GameContext ctx = newGameContext();
    const RecordRefusal refusal = replayMoves(ctx, c.moves, c.rules);
    EXPECT_EQ(refusal.halfMove, c.halfMove) << c.moves.back();
    EXPECT_EQ(refusalReason(refusal), c.reason) << c.moves.back();
  }
}

TEST(GameRecord, AReplayWritesEachMoveInSanAndWords) {
  GameContext ctx;
  initGameContext(ctx);
  ReplayedMoves replayed;
  ASSERT_FALSE(isRefused(replayRecord(ctx, "e2e4d7d5e4d5d8d5b1c3", &replayed)));
  EXPECT_EQ(replayed.san, (std::vector<std::string>{"e4", "d5", "exd5", "Qxd5", "Nc3"}));
  EXPECT_EQ(replayed.words[2], "pawn e4 takes pawn d5");
  std::vector<std::string> san;
  ASSERT_TRUE(sanOfGame(ctx, san));
  EXPECT_EQ(san, replayed.san);
  // A game from a set-up position has no record from the start to write.
  ctx.setUpPosition = true;
  ctx.moveHistory = "e7e5";
  EXPECT_FALSE(sanOfGame(ctx, san));
  EXPECT_TRUE(san.empty());
}

// The PGN's names: a side is a person's when a person chose any of its moves, or while the game goes on
// the mode gives it to the person.
TEST(GameRecord, ASideIsAPlayersWhenAPersonChoseAMoveOrPlaysIt) {
  constexpr Chooser P = Chooser::person;
  constexpr Chooser Q = Chooser::computer;
  struct Case {
    std::vector<Chooser> choosers;  // of 1. e4 e5 2. Nf3 Nc6, as many as given
    GameMode mode;
    bool over;
    std::array<bool, 2> people;
    const char* white;
    const char* black;
  };
  const Case cases[] = {
      {{P, Q}, humanWhite, false, {true, false}, "Player", "Quirval"},
      {{Q}, humanBlack, false, {false, true}, "Quirval", "Player"},            // black to move, a person's
      {{P, Q, Q, Q}, autoPlay, false, {true, false}, "Player", "Quirval"},     // handed to the computer
      {{Q, Q, Q, Q}, humanBlack, false, {false, true}, "Quirval", "Player"},   // automatic play stopped
      {{Q, Q, Q, Q}, humanWhite, true, {false, false}, "Quirval", "Quirval"},  // the mode after the end
      {{Q, P, Q, P}, humanWhite, true, {false, true}, "Quirval", "Player"},
      {{}, autoPlay, false, {false, false}, "Quirval", "Quirval"},
  };
  constexpr std::string_view kMoves[] = {"e2e4", "e7e5", "g1f3", "b8c6"};
  for (const Case& c : cases) {
    GameContext ctx = newGameContext();
    for (size_t k = 0; k < c.choosers.size(); ++k) {
      beginTurn(ctx);
      ASSERT_TRUE(playTurnMove(ctx, kMoves[k]));
    }
    ctx.choosers = c.choosers;
    ctx.gameMode = c.mode;
    EXPECT_EQ(sidesOfPeople(ctx, c.over), c.people) << c.choosers.size() << " " << static_cast<int>(c.mode);
    PgnTags tags;
    nameSides(tags, c.people);
    EXPECT_EQ(tags.white, c.white);
    EXPECT_EQ(tags.black, c.black);
  }
}

// Moves are credited to the side the mode gives them to as they are played; a record taken up credits
// them by the sides its people name.
TEST(GameRecord, MovesAreCreditedAsPlayedOrBySide) {
  GameContext ctx = newGameContext();
  ctx.gameMode = humanBlack;
  for (const std::string_view move : {"e2e4", "e7e5", "g1f3"}) {
    beginTurn(ctx);
    ASSERT_TRUE(playTurnMove(ctx, move));
  }
  EXPECT_EQ(ctx.choosers, (std::vector<Chooser>{Chooser::computer, Chooser::person, Chooser::computer}));
  creditMovesBySide(ctx, {true, false});
  EXPECT_EQ(ctx.choosers, (std::vector<Chooser>{Chooser::person, Chooser::computer, Chooser::person}));
  startNewGame(ctx);
  EXPECT_TRUE(ctx.choosers.empty());
}

}  // namespace
