// The real main loop driven by scripted input on the headless platform: move entry, the buttons,
// escape, the close request, the end-of-game wait and automatic play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/game_driver.h"
#include "game/pgn_import.h"
#include "game/pgn_reader.h"
#include "loop/game_loop.h"
#include "platform/headless.h"
#include "support/positions.h"
#include "ui/app_icon.h"
#include "ui_test_support.h"

namespace {

constexpr ScreenPoint kWhiteGame{395, 388}, kBlackGame{431, 388}, kAuto{467, 388}, kExit{531, 388};
const std::vector<std::string_view> kFoolsMate = {"f2f3", "e7e5", "g2g4", "d8h4"};

// The move the computer would choose for white at the start of a game, whatever the analysis is.
std::string firstChoice() {
  GameContext probe = newGameContext();
  beginTurn(probe);
  analyseTurn(probe);
  return probe.chosenMove;
}

struct FlowTest : testing::Test {
  std::unique_ptr<GameContext> ctx = std::make_unique<GameContext>();
  std::unique_ptr<Canvas> canvas = std::make_unique<Canvas>();

  void SetUp() override { headlessReset(); }
  static void clickAt(ScreenPoint p) { headlessClick(p.x, p.y); }
  static void click(std::string_view square, int8_t flipped = 0) { clickAt(squareCentre(square, flipped)); }
  // Lets one computer turn pass its escape test (the script's end reads as escape).
  static void computerTurn() { headlessKey(""); }

  void run() {
    std::string error;
    ASSERT_TRUE(runQuirval(*ctx, *canvas, error)) << error;
    expectConsistentState();
  }

  // The game state between turns, however the loop was left.
  void expectConsistentState() const {
    EXPECT_EQ(ctx->moveHistory.size(), 4u * static_cast<size_t>(ctx->plyCount));
    EXPECT_EQ(ctx->sideToMove, sideOfNumber(ctx->plyCount % 2));
    EXPECT_EQ(std::count(ctx->board.begin(), ctx->board.end(), kWhiteKing), 1);
    EXPECT_EQ(std::count(ctx->board.begin(), ctx->board.end(), kBlackKing), 1);
  }

  // Plays on from the position after the moves, with the screen drawn as the game would have it.
  void runFrom(const std::vector<std::string_view>& moves, GameMode mode, int8_t flipped) {
    GameContext start = newGameContext();
    for (const std::string_view move : moves) {
      beginTurn(start);
      ASSERT_TRUE(playTurnMove(start, move)) << move;
    }
    start.gameMode = mode;
    start.boardFlipped = flipped;
    *ctx = start;
    drawStartUpScreen(*canvas);
    drawCoordinates(*canvas, *ctx);
    showModeSelector(*canvas, *ctx);
    clearCapturedPanel(*canvas);
    drawBoard(*canvas, *ctx);
    continueGames(*ctx, *canvas);
    expectConsistentState();
  }

  bool squareShows(std::string_view square) const {
    const Square s = squareIndexOf(square);
    const ScreenPoint origin = squareOrigin(ctx->boardFlipped, s);
    return spriteMismatches(*canvas, spriteIndex(ctx->board[s], squareShadeOf(s)), origin.x, origin.y) == 0;
  }
};

TEST_F(FlowTest, TwoClicksPlayE2E4AndTheComputerAnswersAtOnce) {
  click("e2");
  click("e4");
  computerTurn();
  run();
  ASSERT_EQ(ctx->moveHistory.size(), 8u);
  EXPECT_EQ(ctx->moveHistory.substr(0, 4), "e2e4");
  GameContext afterE4 = contextAfter({"e2e4"});
  beginTurn(afterE4);
  EXPECT_TRUE(listContains(afterE4.legalMoves, ctx->moveHistory.substr(4, 4))) << ctx->moveHistory;
  EXPECT_EQ(headlessWaitedMillis(), 0) << "a person's opponent answers without a pause";
  EXPECT_EQ(ctx->board[squareIndexOf("e4")], kWhitePawn);
  for (Square s = 0; s < 64; ++s) EXPECT_TRUE(squareShows(squareNameOf(s))) << squareNameOf(s);
  EXPECT_EQ(markerAt(*canvas, kBottomTurnMarker, inkColour), Marker::full);
  EXPECT_EQ(markerAt(*canvas, kTopTurnMarker, inkColour), Marker::hollow);
  EXPECT_EQ(headlessLastFrame(), canvas->pixels) << "the last picture drawn was presented";
}

TEST_F(FlowTest, TheWindowShowsTheApplicationIcon) {
  run();
  ASSERT_EQ(headlessIcon().size(), static_cast<size_t>(kWindowIconSize * kWindowIconSize * 4));
  EXPECT_EQ(headlessIcon(), iconPixels(kWindowIconSize));
}

TEST_F(FlowTest, EntriesAreAcceptedOnlyFromTheLegalMovesAndRejectedOnesErased) {
  struct Case {
    std::vector<std::string_view> clicks;
    std::string played;
    std::string moveBox;
  };
  const Case cases[] = {
      {{"e2"}, "", "e2  "},
      {{"e2", "e5"}, "", "    "},
      {{"e2", "e5", "e2", "e4"}, "e2e4", "    "},
      {{"e2", "e2", "e2", "e4"}, "e2e4", "    "},
      {{"e7", "e5", "g1", "f3"}, "g1f3", "    "},
      {{"d4", "e2", "e4"}, "", "e4  "},  // the first square is wrong: d4e2 is erased, e4 starts anew
  };
  for (const Case& c : cases) {
    SetUp();
    for (const std::string_view square : c.clicks) click(square);
    run();
    EXPECT_EQ(ctx->moveHistory.substr(0, 4), c.played) << c.clicks.size();
    EXPECT_EQ(textMismatches(*canvas, kMoveText.x, kMoveText.y, c.moveBox, inkColour), 0) << c.moveBox;
  }
}

TEST_F(FlowTest, ClicksChooseTheSquareUnderThePointerInBothOrientations) {
  struct Case {
    int8_t flipped;
    ScreenPoint click;
    const char* moveBox;  // the square chosen, or blanks when the click misses the board
  };
  const Case cases[] = {
      {0, {30, 320}, "a1"}, {0, {30, 300}, "a2"},  {0, {343, 24}, "h8"}, {0, {24, 24}, "a8"},  {0, {343, 343}, "h1"},
      {0, {23, 100}, "  "}, {0, {100, 344}, "  "}, {1, {30, 320}, "h8"}, {1, {30, 300}, "h7"}, {1, {343, 24}, "a1"},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.flipped == 1) {
      clickAt(kBlackGame);
      computerTurn();
    }
    clickAt(c.click);
    run();
    EXPECT_EQ(textMismatches(*canvas, kMoveText.x, kMoveText.y, std::string(c.moveBox) + "  ", inkColour), 0)
        << c.click.x << "," << c.click.y << " flipped " << int{c.flipped};
  }
}

// The person's move equal to the computer's choice, the button still held after the second square:
// the held button must not become the first square of the next move.
TEST_F(FlowTest, ReleaseIsAwaitedEvenWhenThePersonPlaysTheComputersChoice) {
  const std::string choice = firstChoice();
  click(choice.substr(0, 2));
  const ScreenPoint to = squareCentre(choice.substr(2, 2), 0);
  for (int i = 0; i < 4; ++i) headlessMouse(to.x, to.y, 1);
  headlessMouse(to.x, to.y, 0);
  computerTurn();
  click("h2");
  click("h3");
  computerTurn();
  run();
  ASSERT_EQ(ctx->moveHistory.size(), 16u) << ctx->moveHistory;
  EXPECT_EQ(ctx->moveHistory.substr(0, 4), choice);
  EXPECT_EQ(ctx->moveHistory.substr(8, 4), "h2h3");
}

TEST_F(FlowTest, ButtonsDuringPlay) {
  struct Case {
    const char* what;
    ScreenPoint button;
    bool computerMovesAfter;
    GameMode mode;
    int8_t flipped;
    size_t historyLength;
  };
  const Case cases[] = {
      {"new game as white", kWhiteGame, false, humanWhite, 0, 0},
      {"new game as black", kBlackGame, true, humanBlack, 1, 4},
      {"auto", kAuto, false, autoPlay, 0, 12},  // the person's move played by the computer, then escape
  };
  for (const Case& c : cases) {
    SetUp();
    click("e2");
    click("e4");
    computerTurn();
    clickAt(c.button);
    if (c.computerMovesAfter) computerTurn();
    run();
    EXPECT_EQ(ctx->gameMode, c.mode) << c.what;
    EXPECT_EQ(ctx->boardFlipped, c.flipped) << c.what;
    EXPECT_EQ(ctx->moveHistory.size(), c.historyLength) << c.what << ": " << ctx->moveHistory;
    for (int32_t m = 0; m < 3; ++m) {
      EXPECT_EQ(markerAt(*canvas, kModeSelectorCells[m], inkColour), m == c.mode ? Marker::full : Marker::hollow)
          << c.what << " selector " << m;
    }
    const char topLetter = c.flipped == 1 ? 'h' : 'a';
    EXPECT_EQ(textMismatches(*canvas, 40, 9, std::string(1, topLetter), inkColour), 0) << c.what;
    for (Square s = 0; s < 64; ++s) EXPECT_TRUE(squareShows(squareNameOf(s))) << c.what << " " << s;
  }
}

TEST_F(FlowTest, AutoAfterOneSquareDiscardsItAndPlaysTheComputersMove) {
  click("g1");
  clickAt(kAuto);
  run();
  EXPECT_EQ(ctx->moveHistory, firstChoice());
  EXPECT_EQ(ctx->gameMode, autoPlay);
}

TEST_F(FlowTest, AutomaticMovesAreShownForAQuarterSecondEach) {
  clickAt(kAuto);
  for (int i = 0; i < 5; ++i) computerTurn();
  run();
  ASSERT_EQ(ctx->plyCount, 6) << ctx->moveHistory;
  // One pause of 250 ms before each turn that follows an automatic move, the last one ended by escape.
  EXPECT_EQ(headlessWaitedMillis(), 6 * 250);
}

// Automatic play reads one key a turn and drops it; an Escape behind other keys still ends it at the
// next turn, whatever they are. Without an Escape the keys go one a turn, as always.
TEST_F(FlowTest, EscapeBehindPendingKeysEndsAutomaticPlayAtTheNextTurn) {
  struct Case {
    const char* what;
    std::vector<std::string_view> keys;
    int32_t plies;
  };
  const std::vector<std::string_view> letters(31, "a"), closeRequests(31, kCloseRequestKey);
  std::vector<std::string_view> lettersThenEscape = letters, closeRequestsThenEscape = closeRequests;
  lettersThenEscape.push_back(kEscapeKey);
  closeRequestsThenEscape.push_back(kEscapeKey);
  const Case cases[] = {
      {"escape alone", {kEscapeKey}, 1},
      {"31 letters, then escape", lettersThenEscape, 1},
      {"31 close requests, then escape", closeRequestsThenEscape, 1},
      {"three letters, no escape", {"a", "b", "c"}, 4},  // the script's end reads as escape at the fifth turn
  };
  for (const Case& c : cases) {
    SetUp();
    clickAt(kAuto);
    for (const std::string_view key : c.keys) headlessKey(key);
    run();
    EXPECT_EQ(ctx->plyCount, c.plies) << c.what << ": " << ctx->moveHistory;
  }
}

// An automatic game started from the end-of-game wait begins at move zero: its first move comes at
// once, and each move, the first included, stays a quarter second before the next turn (the last
// pause ended by escape). The headless clock counts every wait asked for.
TEST_F(FlowTest, AutomaticGameFromTheEndOfGameWaitPausesAfterEachMove) {
  for (const int32_t turns : {0, 1, 2, 5}) {
    SetUp();
    clickAt(kAuto);
    for (int32_t t = 0; t < turns; ++t) computerTurn();
    runFrom(kFoolsMate, humanBlack, 1);
    EXPECT_EQ(ctx->gameMode, autoPlay);
    EXPECT_EQ(ctx->plyCount, turns) << turns << " turns: " << ctx->moveHistory;
    EXPECT_EQ(headlessWaitedMillis(), turns * kAutoMoveShowMs) << turns << " turns";
  }
}

TEST_F(FlowTest, ExitButtonAndEscapeEndTheProgramAtOnce) {
  struct Case {
    const char* what;
    bool escapeKey;  // else the exit button
    bool beforeAnyMove;
    size_t historyLength;
  };
  const Case cases[] = {
      {"exit button", false, false, 8},
      {"escape in the move entry", true, false, 8},
      {"escape before the first move", true, true, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    if (!c.beforeAnyMove) {
      click("e2");
      click("e4");
      computerTurn();
    }
    if (c.escapeKey) {
      headlessKey(kEscapeKey);
    } else {
      clickAt(kExit);
    }
    click("d2");  // never reached
    run();
    EXPECT_EQ(ctx->moveHistory.size(), c.historyLength) << c.what;
    EXPECT_FALSE(headlessScriptDone()) << c.what;
  }
}

TEST_F(FlowTest, EscapeDuringTheComputersTurnEndsBeforeItMoves) {
  click("e2");
  click("e4");
  headlessKey(kEscapeKey);
  click("d2");
  run();
  EXPECT_EQ(ctx->moveHistory, "e2e4");
  EXPECT_FALSE(headlessScriptDone());
}

TEST_F(FlowTest, OtherKeysAndTheCloseRequestAreDroppedDuringPlay) {
  headlessKey("x");
  headlessKey(kCloseRequestKey);
  click("e2");
  headlessKey(kCloseRequestKey);
  click("e4");
  headlessKey(kCloseRequestKey);  // read by the computer's turn instead of escape
  run();
  EXPECT_EQ(ctx->moveHistory.size(), 8u) << ctx->moveHistory;
  EXPECT_EQ(ctx->moveHistory.substr(0, 4), "e2e4");
}

TEST_F(FlowTest, OnlyTheLeftButtonAloneInsideTheWindowClicks) {
  const ScreenPoint e2 = squareCentre("e2", 0), e7 = squareCentre("e7", 0);
  headlessMouse(e7.x, e7.y, 3);
  headlessMouse(e7.x, e7.y, 2);
  headlessMouse(e7.x, e7.y, 0);
  headlessMouseOutside();
  headlessMouse(e2.x, e2.y, 1);
  headlessMouseOutside();  // the release wait goes on while the pointer is outside
  headlessMouse(e2.x, e2.y, 0);
  click("e4");
  run();
  EXPECT_EQ(ctx->moveHistory, "e2e4");
}

// A button whose release the window never sees, because the window was hidden (or lost focus) while
// it was held: the platform forgets it, a release of it that comes later changes nothing, and play
// goes on: a left click counts again, and a square pressed so keeps its place as the first square.
TEST_F(FlowTest, ButtonsHeldWhileTheWindowIsHiddenAreForgotten) {
  struct Case {
    const char* what;
    int32_t button;
    std::string_view pressedOn;
    bool lateRelease;
    std::vector<std::string_view> clicksAfter;
    std::string_view played;
  };
  const Case cases[] = {
      {"right button", 2, "e7", false, {"e2", "e4"}, "e2e4"},
      {"right button, its release after the window is back", 2, "e7", true, {"e2", "e4"}, "e2e4"},
      {"left button on the first square", 1, "d2", false, {"d4"}, "d2d4"},
      {"left button, its release after the window is back", 1, "d2", true, {"d4"}, "d2d4"},
  };
  for (const Case& c : cases) {
    SetUp();
    const ScreenPoint pressed = squareCentre(c.pressedOn, 0);
    headlessPress(pressed.x, pressed.y, c.button);
    headlessHide();
    headlessMove(100, 100);
    if (c.lateRelease) headlessRelease(100, 100, c.button);
    for (const std::string_view square : c.clicksAfter) {
      const ScreenPoint p = squareCentre(square, 0);
      headlessPress(p.x, p.y, 1);
      headlessRelease(p.x, p.y, 1);
    }
    computerTurn();
    run();
    EXPECT_EQ(ctx->moveHistory.substr(0, 4), c.played) << c.what;
    EXPECT_EQ(ctx->moveHistory.size(), 8u) << c.what << ": " << ctx->moveHistory;
  }
}

// The same with Escape: the wait for the release of a square's press reads keys again once the
// window is back.
TEST_F(FlowTest, EscapeEndsTheProgramAfterAPressWhoseReleaseWasLost) {
  const ScreenPoint d2 = squareCentre("d2", 0);
  headlessPress(d2.x, d2.y, 1);
  headlessHide();
  headlessMove(100, 100);
  headlessKey(kEscapeKey);
  click("d4");  // never reached
  run();
  EXPECT_EQ(ctx->moveHistory, "");
  EXPECT_FALSE(headlessScriptDone());
}

TEST_F(FlowTest, EndOfGameWaitStartsTheNextGameOrEnds) {
  struct Case {
    const char* what;
    ScreenPoint click;  // x < 0: a key instead
    std::string_view key;
    bool computerMovesAfter;
    bool quits;
    GameMode mode;
    int8_t flipped;
  };
  const ScreenPoint key{-1, -1};
  const Case cases[] = {
      {"first new-game button", kWhiteGame, "", false, false, humanWhite, 0},
      {"second new-game button", kBlackGame, "", true, false, humanBlack, 1},
      {"auto button", kAuto, "", false, false, autoPlay, 0},
      {"exit button", kExit, "", false, true, humanWhite, 1},
      {"click on the board", squareCentre("e4", 1), "", false, false, humanWhite, 1},
      {"click in a gap of the button row", {413, 388}, "", false, false, humanWhite, 1},
      {"escape", key, kEscapeKey, false, false, humanWhite, 1},
      {"close request", key, kCloseRequestKey, false, false, humanWhite, 1},
      {"any key", key, "q", false, false, humanWhite, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.click.x >= 0) {
      clickAt(c.click);
    } else {
      headlessKey(c.key);
    }
    if (c.computerMovesAfter) computerTurn();
    runFrom(kFoolsMate, humanBlack, 1);
    EXPECT_EQ(ctx->gameMode, c.mode) << c.what;
    EXPECT_EQ(ctx->boardFlipped, c.flipped) << c.what;
    if (c.quits) {
      EXPECT_EQ(ctx->moveHistory, "f2f3e7e5g2g4d8h4") << c.what;
      EXPECT_EQ(textMismatches(*canvas, kMessageText.x, kMessageText.y, "ESCHEC ET MAT", accentColour), 0) << c.what;
      // The mode selector keeps the finished game's mode until the next game.
      EXPECT_EQ(markerAt(*canvas, kModeSelectorCells[humanBlack], inkColour), Marker::full) << c.what;
    } else {
      EXPECT_EQ(ctx->moveHistory.size(), c.computerMovesAfter ? 4u : 0u) << c.what;
      EXPECT_EQ(textMismatches(*canvas, kMessageText.x, kMessageText.y, std::string(13, ' '), accentColour), 0)
          << c.what;
      EXPECT_EQ(markerAt(*canvas, kModeSelectorCells[c.mode], inkColour), Marker::full) << c.what;
      for (int32_t col = 0; col < 4; ++col) {
        for (int32_t row = 0; row < 8; ++row) {
          EXPECT_EQ(spriteMismatches(*canvas, 1, 384 + 40 * col, 24 + 40 * row), 0) << c.what << " captured panel";
        }
      }
    }
  }
}

// The click that starts the next game is held for a while: it must not become the first square.
TEST_F(FlowTest, ClickThatStartsTheNextGameIsNotAlsoAFirstSquare) {
  const ScreenPoint e7 = squareCentre("e7", 1);
  for (int i = 0; i < 4; ++i) headlessMouse(e7.x, e7.y, 1);
  headlessMouse(e7.x, e7.y, 0);
  click("e2", 1);
  click("e4", 1);
  runFrom(kFoolsMate, humanBlack, 1);
  EXPECT_EQ(ctx->moveHistory, "e2e4");
  EXPECT_EQ(ctx->boardFlipped, 1);
}

TEST_F(FlowTest, NothingOfAFinishedGameLeaksIntoTheNext) {
  click("e2");
  click("e4");
  computerTurn();
  click("d1");
  click("h5");
  computerTurn();
  clickAt(kWhiteGame);
  click("e2");
  click("e4");
  computerTurn();
  run();
  const std::vector<uint16_t> afterTwoGames = canvas->pixels;
  const std::string history = ctx->moveHistory;

  SetUp();
  click("e2");
  click("e4");
  computerTurn();
  run();
  EXPECT_EQ(ctx->moveHistory, history);
  EXPECT_EQ(canvas->pixels, afterTwoGames);
}

}  // namespace

// A game taken up from its moves shows what the same game played by clicks shows, and plays on the same.
TEST_F(FlowTest, AGameTakenUpShowsAndPlaysAsTheSameGamePlayedByClicks) {
  struct Case {
    std::vector<std::string_view> clicks;  // the person's squares, the computer answering each move
    bool asBlack;
    bool mated;  // the game ends in the computer's mate: the exit button's press ends its wait
  };
  const Case cases[] = {
      {{"e2", "e4", "g1", "f3"}, false, false},
      {{"e7", "e5"}, true, false},
      {{"f2", "f3", "g2", "g4"}, false, true},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.asBlack) {
      clickAt(kBlackGame);
      computerTurn();
    }
    for (const std::string_view square : c.clicks) click(square, c.asBlack ? 1 : 0);
    if (c.mated) headlessMouse(kExit.x, kExit.y, 1);
    run();
    const std::string moves = ctx->moveHistory;
    const std::vector<uint16_t> byClicks = canvas->pixels;

    SetUp();
    if (c.mated) headlessMouse(kExit.x, kExit.y, 1);
    std::string error;
    ASSERT_TRUE(runQuirval(*ctx, *canvas, error, {moves, c.asBlack ? humanBlack : humanWhite, c.asBlack})) << error;
    EXPECT_EQ(ctx->moveHistory, moves);
    EXPECT_TRUE(canvas->pixels == byClicks) << "the picture of the game taken up after " << moves;
    expectConsistentState();
  }

  // The next answer is the same too: the game taken up after e2e4 e7e5, then g1f3 by clicks.
  SetUp();
  click("e2");
  click("e4");
  click("g1");
  click("f3");
  run();
  const std::string played = ctx->moveHistory;
  SetUp();
  click("g1");
  click("f3");
  std::string error;
  ASSERT_TRUE(runQuirval(*ctx, *canvas, error, {std::string_view(played).substr(0, 8)})) << error;
  EXPECT_EQ(ctx->moveHistory, played);
}

TEST_F(FlowTest, AGameTakenUpFromAFenPlaysOnAsTheImportedGameDoes) {
  // After 1. e4 set up from its FEN (so no opening book), and after a middle-game FEN and two moves: the
  // computer's next move is the one its analysis chooses for the same game read from PGN, as the
  // terminal game and quirval-cli think read it.
  struct Case {
    std::string fen, moves, pgnMoves;
  };
  const Case cases[] = {
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", "", ""},
      {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 3 12", "g8f6f1c4", "12... Nf6 13. Bc4"},
  };
  for (const Case& c : cases) {
    std::vector<PgnGame> games;
    ASSERT_EQ(readPgn("[SetUp \"1\"]\n[FEN \"" + c.fen + "\"]\n\n" + c.pgnMoves + " *\n", games), "");
    GameContext imported;
    initGameContext(imported);
    ImportedGame read;
    ASSERT_EQ(importPgnGame(games.front(), imported, read), "") << c.fen;
    analyseTurn(imported);
    ASSERT_EQ(imported.chosenMove.size(), 4u) << c.fen;
    const std::string expected = c.moves + imported.chosenMove;

    SetUp();
    computerTurn();
    std::string error;
    ASSERT_TRUE(runQuirval(*ctx, *canvas, error, {c.moves, humanWhite, false, {true, false}, c.fen})) << error;
    EXPECT_EQ(ctx->moveHistory, expected) << c.fen;
    EXPECT_TRUE(ctx->setUpPosition);
  }
  // A FEN the game cannot set up refuses the game whole: a new game.
  SetUp();
  std::string error;
  ASSERT_TRUE(runQuirval(*ctx, *canvas, error, {"", humanBlack, true, {false, true}, "8/8/8/8/8/8/8/8 w - - 0 1"}));
  EXPECT_EQ(ctx->gameMode, humanWhite);
  EXPECT_FALSE(ctx->setUpPosition);
}

TEST_F(FlowTest, AGameThatTheRulesRefuseIsNotTakenUpAtAll) {
  run();
  const std::vector<uint16_t> newGame = canvas->pixels;
  for (const std::string_view moves : {"e2e4e7e5e1e3", "e2e4e7", "f2f3e7e5g2g4d8h4a2a3", "e2e4e2e4"}) {
    SetUp();
    std::string error;
    ASSERT_TRUE(runQuirval(*ctx, *canvas, error, {moves, humanBlack, true})) << error;
    EXPECT_EQ(ctx->moveHistory, "") << moves;
    EXPECT_EQ(ctx->gameMode, humanWhite) << moves;
    EXPECT_FALSE(ctx->boardFlipped) << moves;
    EXPECT_TRUE(canvas->pixels == newGame) << "a new game's picture after the refused " << moves;
  }
}
