// The side panel: the start-up screen's frames, buttons and markers, the captured-piece slots, and the
// status step's messages and markers.
#include <gtest/gtest.h>

#include <string>

#include "game/game_driver.h"
#include "loop/game_loop.h"
#include "support/positions.h"
#include "ui_test_support.h"

namespace {

// Every test starts from a fresh canvas with the start-up screen already drawn, calls one panel
// step or none, and compares single pixels, 8 by 8 text cells or 40 by 40 sprites with what should
// be there. The canvas is created once per test, so the tests that loop over a table call SetUp()
// again to redraw the screen over the previous case's picture.
struct PanelTest : testing::Test {
  std::unique_ptr<Canvas> canvas = freshCanvas();
  void SetUp() override { drawStartUpScreen(*canvas); }
  uint16_t at(int32_t x, int32_t y) const { return pixelAt(*canvas, x, y); }
};

TEST_F(PanelTest, GridAndWindowBorder) {
  for (int32_t x = 0; x < kWindowWidth; ++x) {
    EXPECT_EQ(at(x, 0), rgb565(inkColour)) << x;
    EXPECT_EQ(at(x, kWindowHeight - 1), rgb565(inkColour)) << x;
  }
  for (int32_t y = 0; y < kWindowHeight; ++y) {
    EXPECT_EQ(at(0, y), rgb565(inkColour)) << y;
    EXPECT_EQ(at(kWindowWidth - 1, y), rgb565(inkColour)) << y;
  }
  // Grid lines every four pixels in both directions, the background between them.
  for (int32_t y = 1; y < 19; ++y) {
    // Starts at 1 because pixel 0 is the window border, and ends at 18 because the board begins at
    // 24 and its four-pixel frame takes 20 to 23.
    for (int32_t x = 1; x < 19; ++x) {
      const bool line = x % 4 == 0 || y % 4 == 0;
      EXPECT_EQ(at(x, y), rgb565(line ? gridColour : backgroundColour)) << x << "," << y;
    }
  }
}

TEST_F(PanelTest, EveryFieldHasItsFourPixelFrameAndIsCleared) {
  const ScreenRect fields[] = {kBoardRect,       capturedPanel,    messageBox,  moveBox,
                               kWhiteGameButton, kBlackGameButton, kAutoButton, kExitButton};
  for (const ScreenRect& r : fields) {
    // The division comes before the |, so rows 376 and 399 give 387, already odd, while a middle
    // of 386 would become 387.
    const int32_t midY = (r.y1 + r.y2) / 2 | 1;  // an odd row: no grid line there
    const int32_t midX = (r.x1 + r.x2) / 2 | 1;
    // From the field outwards: ink, gap, two ink lines.
    const uint32_t ring[4] = {inkColour, backgroundColour, inkColour, inkColour};
    for (int32_t k = 1; k <= 4; ++k) {
      // At k = 2 the gap must show background. For the exit button, 520 to 543, that is x = 518
      // and 545, neither a multiple of 4, so no vertical grid line is due there either.
      EXPECT_EQ(at(r.x1 - k, midY), rgb565(ring[k - 1])) << r.x1 << " k " << k;
      EXPECT_EQ(at(r.x2 + k, midY), rgb565(ring[k - 1])) << r.x1 << " k " << k;
      EXPECT_EQ(at(midX, r.y1 - k), rgb565(ring[k - 1])) << r.x1 << " k " << k;
      EXPECT_EQ(at(midX, r.y2 + k), rgb565(ring[k - 1])) << r.x1 << " k " << k;
    }
    // The exit button is recognised by its left edge alone, so a field added to the list with the
    // same x1 would be expected in the accent colour too.
    const uint32_t fill = r.x1 == kExitButton.x1 ? accentColour : backgroundColour;
    EXPECT_EQ(at(r.x1, r.y1), rgb565(fill)) << r.x1;
    EXPECT_EQ(at(r.x2, r.y2), rgb565(fill)) << r.x1;
  }
}

TEST_F(PanelTest, ButtonLabelsAndFullMarkers) {
  EXPECT_EQ(textMismatches(*canvas, 393, 380, "n", inkColour), 0);
  EXPECT_EQ(textMismatches(*canvas, 384, 392, "\x01\x01\x01", inkColour), 0);
  EXPECT_EQ(textMismatches(*canvas, 429, 380, "n", inkColour), 0);
  EXPECT_EQ(textMismatches(*canvas, 420, 392, "\x02\x02\x02", inkColour), 0);
  EXPECT_EQ(textMismatches(*canvas, 460, 380, "au", inkColour), 0);
  EXPECT_EQ(textMismatches(*canvas, 460, 388, "to", inkColour), 0);
  // The unset pixels of the cell are compared as well, so this label, background on accent, has to
  // pass the field colour explicitly.
  EXPECT_EQ(textMismatches(*canvas, 528, 385, "\x1a", backgroundColour, accentColour), 0);
  EXPECT_EQ(markerAt(*canvas, kTopTurnMarker, inkColour), Marker::full);
  EXPECT_EQ(markerAt(*canvas, kBottomTurnMarker, inkColour), Marker::full);
  EXPECT_EQ(markerAt(*canvas, kTopCheckMarker, accentColour), Marker::full);
  EXPECT_EQ(markerAt(*canvas, kBottomCheckMarker, accentColour), Marker::full);
  for (const TextCell& cell : kModeSelectorCells) EXPECT_EQ(markerAt(*canvas, cell, inkColour), Marker::full);
}

TEST_F(PanelTest, ModeSelectorShowsOneMode) {
  GameContext ctx = newGameContext();
  // humanWhite comes last on purpose of the check below: showAutoPlaySelected then has to move the
  // full marker from humanWhite to autoPlay, without being given a context.
  for (const GameMode mode : {humanBlack, autoPlay, humanWhite}) {
    ctx.gameMode = mode;
    showModeSelector(*canvas, ctx);
    for (int32_t m = 0; m < 3; ++m) {
      // The mode's value is also the index of its cell.
      EXPECT_EQ(markerAt(*canvas, kModeSelectorCells[m], inkColour), m == mode ? Marker::full : Marker::hollow)
          << "mode " << int{mode} << " cell " << m;
    }
  }
  showAutoPlaySelected(*canvas);
  EXPECT_EQ(markerAt(*canvas, kModeSelectorCells[autoPlay], inkColour), Marker::full);
  EXPECT_EQ(markerAt(*canvas, kModeSelectorCells[humanWhite], inkColour), Marker::hollow);
}

TEST_F(PanelTest, CapturedPiecesGoToTheirSlots) {
  struct Case {
    const char* what;
    PieceCode captured;
    Side sideToMove;  // after the move: the side that lost the piece
    int32_t stillOnBoard;
    int32_t x, y;
  };
  const Case cases[] = {
      {"white's first knight", kWhiteKnight, kWhite, 1, 384, 224},
      {"white's second knight", kWhiteKnight, kWhite, 0, 384, 264},
      {"black's first pawn", kBlackPawn, kBlack, 7, 504, 24},
      {"white's last pawn", kWhitePawn, kWhite, 0, 424, 304},
      {"white's queen", kWhiteQueen, kWhite, 0, 384, 24},
      {"black's first rook", kBlackRook, kBlack, 1, 464, 64},
      {"black's second bishop", kBlackBishop, kBlack, 0, 464, 184},
  };
  for (const Case& c : cases) {
    SetUp();
    GameContext ctx = newGameContext();
    clearCapturedPanel(*canvas);
    ctx.board = boardWith({{"e1", kWhiteKing}, {"e8", kBlackKing}});
    for (int32_t i = 0; i < c.stillOnBoard; ++i) ctx.board[static_cast<size_t>(16 + i)] = c.captured;
    ctx.lastMoveEffects.capturedCode = c.captured;
    ctx.sideToMove = c.sideToMove;
    drawCapturedPiece(*canvas, ctx);
    for (int32_t col = 0; col < 4; ++col) {
      for (int32_t row = 0; row < 8; ++row) {
        const int32_t x = 384 + 40 * col, y = 24 + 40 * row;
        const int32_t sprite = x == c.x && y == c.y ? 2 * c.captured + 1 : 1;
        EXPECT_EQ(spriteMismatches(*canvas, sprite, x, y), 0) << c.what << " slot " << x << "," << y;
      }
    }
  }
}

TEST_F(PanelTest, NoCaptureDrawsNothing) {
  clearCapturedPanel(*canvas);
  // A copy of the whole picture, so a change anywhere on the canvas is noticed, not just in the
  // panel.
  const std::vector<uint16_t> before = canvas->pixels;
  GameContext ctx = contextAfter({"e2e4"});
  drawCapturedPiece(*canvas, ctx);
  EXPECT_EQ(canvas->pixels, before);
}

// The four markers are listed from the top of the screen down, not by colour, so flipping the
// board mirrors them: black in check is F F H H with white at the bottom and H H F F with black
// there.
struct StatusCase {
  const char* what;
  GameContext ctx;
  int8_t flipped;
  GameStatus status;
  const char* message;
  Marker topTurn, topCheck, bottomCheck, bottomTurn;
};

// Takes the context by value, so temporaries can be passed, and hands it back with its turn begun,
// as showStatus gets it here.
GameContext turnOf(GameContext ctx) {
  beginTurn(ctx);
  return ctx;
}

TEST_F(PanelTest, StatusShowsItsMessageAndMarkers) {
  const Marker F = Marker::full, H = Marker::hollow;
  GameContext checkAndDraw = turnOf(contextAfter({"e2e4", "f7f6", "d1h5"}));
  checkAndDraw.repetitionDraw = 1;
  const StatusCase cases[] = {
      {"white to move", turnOf(newGameContext()), 0, GameStatus::play, "", H, H, H, F},
      {"white to move, black at the bottom", turnOf(newGameContext()), 1, GameStatus::play, "", F, H, H, H},
      {"black in check", turnOf(contextAfter({"e2e4", "f7f6", "d1h5"})), 0, GameStatus::check, "ESCHEC", F, F, H, H},
      {"black in check, black at the bottom", turnOf(contextAfter({"e2e4", "f7f6", "d1h5"})), 1, GameStatus::check,
       "ESCHEC", H, H, F, F},
      {"white mated", turnOf(contextAfter({"f2f3", "e7e5", "g2g4", "d8h4"})), 0, GameStatus::checkmate, "ESCHEC ET MAT",
       H, H, F, H},
      {"white mated, black at the bottom", turnOf(contextAfter({"f2f3", "e7e5", "g2g4", "d8h4"})), 1,
       GameStatus::checkmate, "ESCHEC ET MAT", H, F, H, H},
      {"black stalemated",
       turnOf(contextWith(boardWith({{"a8", kBlackKing}, {"b6", kWhiteQueen}, {"h1", kWhiteKing}}), kBlack)), 0,
       GameStatus::stalemate, "PAT", H, F, F, H},
      {"fourth occurrence",
       turnOf(contextAfter(
           {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"})),
       0, GameStatus::draw, "PARTIE REMISE", H, F, F, H},
      {"check and a draw", checkAndDraw, 0, GameStatus::draw, "PARTIE REMISE", H, F, F, H},
  };
  for (const StatusCase& c : cases) {
    SetUp();
    GameContext ctx = c.ctx;
    ctx.boardFlipped = c.flipped;
    // Leftovers of an earlier turn that the status step must erase.
    drawTextIn(*canvas, kMessageText.x, kMessageText.y, "ESCHEC ET MAT", accentColour);
    drawTextIn(*canvas, kMoveText.x, kMoveText.y, "e2e4", inkColour);
    EXPECT_EQ(showStatus(*canvas, ctx), c.status) << c.what;
    const std::string message = std::string(c.message) + std::string(13 - std::string(c.message).size(), ' ');
    EXPECT_EQ(textMismatches(*canvas, kMessageText.x, kMessageText.y, message, accentColour), 0) << c.what;
    EXPECT_EQ(textMismatches(*canvas, kMoveText.x, kMoveText.y, "    ", inkColour), 0) << c.what;
    EXPECT_EQ(markerAt(*canvas, kTopTurnMarker, inkColour), c.topTurn) << c.what;
    EXPECT_EQ(markerAt(*canvas, kTopCheckMarker, accentColour), c.topCheck) << c.what;
    EXPECT_EQ(markerAt(*canvas, kBottomCheckMarker, accentColour), c.bottomCheck) << c.what;
    EXPECT_EQ(markerAt(*canvas, kBottomTurnMarker, inkColour), c.bottomTurn) << c.what;
    EXPECT_EQ(canvas->foreground, rgb565(inkColour)) << c.what;
  }
}

}  // namespace
