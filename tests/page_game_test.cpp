// The web page's view of the game: the replay of a kept record, the state and PGN handed to the page,
// and typed moves turned into the clicks that play them.
#include "app/page/page_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/pgn.h"
#include "support/positions.h"
#include "ui_test_support.h"

namespace {

TEST(PageGame, ARecordIsReplayedWholeOrRefused) {
  struct Case {
    std::string moves;
    bool taken;
  };
  const Case cases[] = {
      {"", true},
      {"e2e4e7e5g1f3", true},
      {"f2f3e7e5g2g4d8h4", true},
      {"e2e4e7", false},                // half a move
      {"e2e4e7e5e1e3", false},          // not legal at its turn
      {"f2f3e7e5g2g4d8h4a2a3", false},  // after the mate
      {"e2e4E7E5", false},              // not the game's move text
      {std::string("e2e4\0e7e5", 9), false},
      {"g1f3g8f6f3g1f6g8g1f3g8f6f3g1f6g8", true},                       // the position's third occurrence
      {"g1f3g8f6f3g1f6g8g1f3g8f6f3g1f6g8g1f3g8f6f3g1f6g8g1f3", false},  // after the fourth: drawn
  };
  for (const Case& c : cases) {
    PageGame game;
    EXPECT_EQ(replayPageGame(c.moves, game), c.taken) << c.moves;
    if (c.taken) {
      EXPECT_EQ(game.ctx->moveHistory, c.moves);
      EXPECT_EQ(game.san.size(), c.moves.size() / 4);
    }
  }
}

TEST(PageGame, TheStateSaysTheMovesInSanAndWordsAndTheEnd) {
  PageGame game;
  ASSERT_TRUE(replayPageGame("f2f3e7e6g2g4d8h4", game));
  PagePlay play;
  play.mode = humanBlack;
  play.flipped = true;
  EXPECT_EQ(pageStateJson(game, play),
            R"({"moves":"f2f3e7e6g2g4d8h4","san":["f3","e6","g4","Qh4#"],)"
            R"("words":["pawn f2 to f3","pawn e7 to e6","pawn g2 to g4","queen d8 to h4"],)"
            R"("status":"checkmate","message":"ESCHEC ET MAT","english":"checkmate","result":"0-1",)"
            R"("winner":"black wins","side":0,"mode":1,"flipped":true,"running":false,"personToMove":false,)"
            R"("over":true,"byComputer":[],"people":[false,false]})");
  ASSERT_TRUE(replayPageGame("e2e4d7d5e4d5d8d5b1c3", game));
  EXPECT_EQ(game.san, (std::vector<std::string>{"e4", "d5", "exd5", "Qxd5", "Nc3"}));
  EXPECT_EQ(game.words.back(), "knight b1 to c3");
  EXPECT_EQ(game.words[2], "pawn e4 takes pawn d5");
}

TEST(PageGame, ThePgnIsTheGameFloorsForTheSameMoves) {
  const std::vector<std::string_view> moves = {"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "f8b4", "e1g1"};
  PageGame game;
  std::string joined;
  for (const std::string_view move : moves) joined += move;
  ASSERT_TRUE(replayPageGame(joined, game));
  PgnTags tags;
  tags.white = "Player";
  tags.black = "Quirval";
  tags.date = "2024.05.06";
  std::string expected;
  ASSERT_TRUE(pgnOfMoves(*game.ctx, moves, tags, expected));
  EXPECT_EQ(pagePgn(game, {true, false}, "2024.05.06"), expected);
  EXPECT_NE(expected.find("4. O-O *"), std::string::npos) << expected;
}

TEST(PageGame, ATypedMoveIsTheTwoClicksOfTheSameMove) {
  PageGame game;
  ASSERT_TRUE(replayPageGame("e2e4e7e5", game));
  PagePlay play;
  play.running = true;
  play.personToMove = true;
  struct Case {
    bool flipped;
    // The square clicked before the move was typed, empty if there is none.
    std::string_view pending;
    std::string_view text;
    std::vector<std::string_view> squares;
  };
  const Case cases[] = {
      {false, "", "Nf3", {"g1", "f3"}},
      {false, "", " g1-f3 ", {"g1", "f3"}},
      {true, "", "nf3", {"g1", "f3"}},
      {false, "d2", "Bc4", {"d2", "f1", "c4"}},  // the square clicked already is clicked again first
  };
  for (const Case& c : cases) {
    play.flipped = c.flipped;
    const TypedMoveClicks typed = clicksForTypedMove(game, play, c.pending, c.text);
    EXPECT_EQ(typed.reason, "") << c.text;
    std::vector<ScreenPoint> expected;
    // The second argument turns the board, so the same square names have to give the points of the
    // flipped view when c.flipped is set.
    for (const std::string_view square : c.squares) expected.push_back(squareCentre(square, c.flipped ? 1 : 0));
    // Stops the test on a wrong count, because the loop below indexes typed.clicks up to the
    // expected size.
    ASSERT_EQ(typed.clicks.size(), expected.size()) << c.text;
    for (size_t k = 0; k < expected.size(); ++k) {
      EXPECT_EQ(typed.clicks[k].x, expected[k].x) << c.text << " click " << k;
      EXPECT_EQ(typed.clicks[k].y, expected[k].y) << c.text << " click " << k;
    }
  }
}

TEST(PageGame, ATypedMoveThatCannotBePlayedSaysWhyAndClicksNothing) {
  PageGame game;
  ASSERT_TRUE(replayPageGame("e2e4e7e5", game));
  PageGame mated;
  ASSERT_TRUE(replayPageGame("f2f3e7e6g2g4d8h4", mated));
  PagePlay play;
  play.running = true;
  play.personToMove = true;
  // This copy and the one for automatic play are taken after running and personToMove are set, so
  // each differs from play only in the fields changed next.
  PagePlay ended = play;
  ended.running = false;
  PagePlay automatic = play;
  automatic.mode = autoPlay;
  automatic.personToMove = false;
  struct Case {
    // The rows refer to the games and play states declared above, which must therefore outlive the
    // table.
    const PageGame& game;
    const PagePlay& play;
    std::string_view text;
    std::string reason;
  };
  // Each row reaches a different refusal. The last keeps running true, so its reason has to come
  // from the mate on the board and not from the play state, as it does in the row with ended.
  const Case cases[] = {
      {game, play, "e4e5", "The pawn on e4 cannot go to e5 now."},
      {game, play, "Nf6", "No knight can go to f6 now."},
      {game, play, "g8f6", "The knight on g8 is black's."},
      {game, play, "hello", "That is not a move: type one such as e2e4 or Nf3."},
      {game, ended, "Nf3", "The game has ended: resume it or start a new one first."},
      {game, automatic, "Nf3", "It is not your move: the computer is playing."},
      {mated, play, "e4", "The game is over: start a new one first."},
  };
  for (const Case& c : cases) {
    const TypedMoveClicks typed = clicksForTypedMove(c.game, c.play, "", c.text);
    EXPECT_TRUE(typed.clicks.empty()) << c.text;
    EXPECT_EQ(typed.reason, c.reason) << c.text;
  }
}

// The list's view of a kept record: taken whole or refused at its half-move, its length, result and turn.
TEST(PageGames, AKeptRecordIsDescribedOrRefusedAtItsHalfMove) {
  struct Case {
    std::string moves;
    std::string json;
  };
  const Case cases[] = {
      {"", R"({"refusal":"","plies":0,"result":"*","over":false,"side":0})"},
      {"e2e4e7e5g1f3", R"({"refusal":"","plies":3,"result":"*","over":false,"side":1})"},
      {"f2f3e7e5g2g4d8h4", R"({"refusal":"","plies":4,"result":"0-1","over":true,"side":0})"},
      {"e2e4e7e5e1e3",
       R"({"refusal":"half-move 3: \"e1e3\" is not legal here.","plies":2,"result":"*","over":false,"side":0})"},
      {"f2f3e7e5g2g4d8h4a2a3",
       R"({"refusal":"half-move 5: \"a2a3\" comes after the end of the game (checkmate).","plies":4,"result":"0-1","over":true,"side":0})"},
  };
  for (const Case& c : cases) EXPECT_EQ(pageRecordJson(c.moves), c.json) << c.moves;
  EXPECT_EQ(pageRecordPgn("e2e4e7e5e1e3", {true, false}, "2025.01.02"), "");
  const std::string pgn = pageRecordPgn("f2f3e7e5g2g4d8h4", {true, false}, "2025.01.02");
  EXPECT_NE(pgn.find("[White \"Player\"]"), std::string::npos) << pgn;
  EXPECT_NE(pgn.find("1. f3 e5 2. g4 Qh4# 0-1"), std::string::npos) << pgn;
}

TEST(PageGames, AGameFromAFenIsReplayedNamedAndNumberedFromIt) {
  // Black to move at move 12; the knight's move is half-move 1 of the record.
  const std::string fen = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 3 12";
  PageGame game;
  ASSERT_TRUE(replayPageGame("g8f6f1c4", game, fen));
  EXPECT_EQ(game.firstPly, 23);
  const std::string state = pageStateJson(game, PagePlay{});
  EXPECT_NE(state.find(R"("fen":")" + fen + R"(","firstPly":23,)"), std::string::npos) << state;
  EXPECT_NE(state.find(R"("san":["Nf6","Bc4"])"), std::string::npos) << state;
  const std::string pgn = pagePgn(game, {true, false}, "2025.01.02");
  EXPECT_NE(pgn.find("[SetUp \"1\"]\n[FEN \"" + fen + "\"]"), std::string::npos) << pgn;
  EXPECT_NE(pgn.find("12... Nf6 13. Bc4 *"), std::string::npos) << pgn;
  EXPECT_EQ(pageRecordPgn("g8f6f1c4", {true, false}, "2025.01.02", fen), pgn);
  EXPECT_EQ(pageRecordJson("g8f6f1c4", fen), R"({"refusal":"","plies":2,"result":"*","over":false,"side":1})");

  // The record's moves are those of its FEN, and a FEN the game cannot set up refuses it whole.
  EXPECT_FALSE(replayPageGame("e2e4", game, fen));
  EXPECT_EQ(game.fen, "");
  EXPECT_EQ(pageRecordJson("e2e4", fen),
            R"({"refusal":"half-move 1: \"e2e4\" is not legal here.","plies":0,"result":"*","over":false,"side":1})");
  FenPosition unread;
  const std::string unreadable = parseFen("8/8/8/8/8/8/8/8 w - - 0 1", unread);
  ASSERT_NE(unreadable, "");
  EXPECT_FALSE(replayPageGame("", game, "8/8/8/8/8/8/8/8 w - - 0 1"));
  EXPECT_EQ(pageRecordJson("", "8/8/8/8/8/8/8/8 w - - 0 1"), R"({"refusal":"the FEN cannot be read: )" + unreadable +
                                                                 R"(.","plies":0,"result":"*","over":false,"side":0})");
}

}  // namespace
