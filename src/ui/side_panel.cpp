// The side panel, the markers and the messages, drawn with the canvas operations only.
#include "ui/side_panel.h"

#include <string>

#include "ui/board_view.h"
#include "ui/sprites.h"

namespace {

// The background grid: a one-pixel line every kGridStep pixels, across and down the whole window.
constexpr int32_t kGridStep = 4;

// The message box's cells: as many as the longest message, "ESCHEC ET MAT", has characters.
constexpr int32_t kMessageCells = 13;

// A marker's full form: the full block in its colour.
void fillMarker(Canvas& canvas, TextCell cell, uint32_t colour) {
  drawTextIn(canvas, cell.x, cell.y, std::string(1, kFullBlock), colour);
}

// The small square cleared out of the full block leaves a frame of the marker's colour.
void hollowMarker(Canvas& canvas, TextCell cell) {
  drawTextIn(canvas, cell.x, cell.y, std::string(1, kSmallSquare), backgroundColour);
}

void fillRectOver(Canvas& canvas, ScreenRect r, uint32_t colour) {
  fillRect(canvas, r.x1, r.y1, r.y2 - r.y1 + 1, r.x2 - r.x1 + 1, colour);
}

// The markers of the side shown at the bottom of the board are the bottom ones.
bool moverAtBottom(const GameContext& ctx) { return (ctx.sideToMove == kBlack) == ctx.boardFlipped; }

TextCell moverTurnMarker(const GameContext& ctx) { return moverAtBottom(ctx) ? kBottomTurnMarker : kTopTurnMarker; }
TextCell waiterTurnMarker(const GameContext& ctx) { return moverAtBottom(ctx) ? kTopTurnMarker : kBottomTurnMarker; }
TextCell moverCheckMarker(const GameContext& ctx) { return moverAtBottom(ctx) ? kBottomCheckMarker : kTopCheckMarker; }

// The end of a game: the mated side's check marker, or both after a stalemate or draw, full; both turn markers hollow.
void showGameOverMarkers(Canvas& canvas, bool bothCheckMarkers, const GameContext& ctx) {
  if (bothCheckMarkers) {
    fillMarker(canvas, kBottomCheckMarker, accentColour);
    fillMarker(canvas, kTopCheckMarker, accentColour);
  } else {
    fillMarker(canvas, moverCheckMarker(ctx), accentColour);
  }
  hollowMarker(canvas, kTopTurnMarker);
  hollowMarker(canvas, kBottomTurnMarker);
}

// The captured-pieces panel is a grid of board-sized squares, all dark.
constexpr int32_t kCapturedColumns = (capturedPanel.x2 - capturedPanel.x1 + 1) / kSquareSide;
constexpr int32_t kCapturedRows = (capturedPanel.y2 - capturedPanel.y1 + 1) / kSquareSide;

// Sprite number sprite in the panel's square at column, row.
void drawCapturedSlot(Canvas& canvas, int32_t sprite, int32_t column, int32_t row) {
  drawSprite(canvas, sprite, capturedPanel.x1 + kSquareSide * column, capturedPanel.y1 + kSquareSide * row);
}

}  // namespace

void drawFixedScreen(Canvas& canvas) {
  for (int32_t x = 0; x < kWindowWidth; x += kGridStep) drawLine(canvas, x, 0, x, kWindowHeight - 1);
  for (int32_t y = 0; y < kWindowHeight; y += kGridStep) drawLine(canvas, 0, y, kWindowWidth - 1, y);
  setForegroundColour(canvas, inkColour);
  drawBox(canvas, 0, 0, kWindowWidth - 1, kWindowHeight - 1);

  const ScreenRect framed[] = {kBoardRect,       capturedPanel,    messageBox,  moveBox,
                               kWhiteGameButton, kBlackGameButton, kAutoButton, kExitButton};
  // Each frame: a one-pixel ink line, a one-pixel gap, a two-pixel ink line.
  for (int32_t k = 1; k <= 4; ++k) {
    setForegroundColour(canvas, k == 2 ? backgroundColour : inkColour);
    for (const ScreenRect& r : framed) drawBox(canvas, r.x1 - k, r.y1 - k, r.x2 + k, r.y2 + k);
  }
  setForegroundColour(canvas, inkColour);

  fillMarker(canvas, kTopTurnMarker, inkColour);
  fillMarker(canvas, kBottomTurnMarker, inkColour);
  fillMarker(canvas, kTopCheckMarker, accentColour);
  fillMarker(canvas, kBottomCheckMarker, accentColour);
  for (const TextCell& cell : kModeSelectorCells) fillMarker(canvas, cell, inkColour);

  for (const ScreenRect& r :
       {kBoardRect, capturedPanel, messageBox, moveBox, kWhiteGameButton, kBlackGameButton, kAutoButton}) {
    fillRectOver(canvas, r, backgroundColour);
  }
  fillRectOver(canvas, kExitButton, accentColour);

  drawText(canvas, kWhiteFacesLabel.x, kWhiteFacesLabel.y, std::string(3, kWhiteFace));
  drawText(canvas, kWhiteNewLabel.x, kWhiteNewLabel.y, "n");
  drawText(canvas, kBlackFacesLabel.x, kBlackFacesLabel.y, std::string(3, kBlackFace));
  drawText(canvas, kBlackNewLabel.x, kBlackNewLabel.y, "n");
  drawText(canvas, kAutoLabelTop.x, kAutoLabelTop.y, "au");
  drawText(canvas, kAutoLabelBottom.x, kAutoLabelBottom.y, "to");
  drawTextIn(canvas, kExitArrow.x, kExitArrow.y, std::string(1, kRightArrow), backgroundColour);
}

void showModeSelector(Canvas& canvas, const GameContext& ctx) {
  for (const TextCell& cell : kModeSelectorCells) hollowMarker(canvas, cell);
  fillMarker(canvas, kModeSelectorCells[ctx.gameMode], inkColour);
}

void showAutoPlaySelected(Canvas& canvas) {
  hollowMarker(canvas, kModeSelectorCells[humanWhite]);
  hollowMarker(canvas, kModeSelectorCells[humanBlack]);
  fillMarker(canvas, kModeSelectorCells[autoPlay], inkColour);
}

void clearCapturedPanel(Canvas& canvas) {
  const int32_t emptyDarkSquare = spriteIndex(kEmpty, kDarkShade);
  for (int32_t column = 0; column < kCapturedColumns; ++column) {
    for (int32_t row = 0; row < kCapturedRows; ++row) drawCapturedSlot(canvas, emptyDarkSquare, column, row);
  }
}

void drawCapturedPiece(Canvas& canvas, const GameContext& ctx) {
  const int32_t code = ctx.lastMoveEffects.capturedCode;
  if (code <= 0) return;
  int32_t onBoard = 0;
  for (const PieceCode piece : ctx.board) onBoard += piece == code ? 1 : 0;
  const int32_t kind = pieceKindOf(code);
  // The side that lost the piece is the one to move now: white's losses left, black's right. In each
  // half the pawns fill the second column from the top; the first column holds the queen in row 0 and
  // a pair of rows each for the rooks (1, 2), bishops (3, 4) and knights (5, 6), the first of a pair
  // lost in the upper row.
  int32_t column = 2 * sideNumberOf(ctx.sideToMove);
  int32_t row = 0;
  if (kind == kPawn) {
    column += 1;
    row = kCapturedRows - 1 - onBoard;
  } else if (kind == kKnight || kind == kBishop || kind == kRook) {
    row = 2 * (kRook + 1 - kind);
    if (onBoard > 0) row -= 1;
  }
  drawCapturedSlot(canvas, spriteIndex(code, kDarkShade), column, row);
}

GameStatus showStatus(Canvas& canvas, const GameContext& ctx) {
  clearTextCells(canvas, kMessageText.x, kMessageText.y, kMessageCells);
  clearTextCells(canvas, kMoveText.x, kMoveText.y, kMoveTextLength);
  hollowMarker(canvas, kTopCheckMarker);
  hollowMarker(canvas, kBottomCheckMarker);

  const GameStatus status = statusOf(ctx);
  drawTextIn(canvas, kMessageText.x, kMessageText.y, statusWords(status), accentColour);
  if (status == GameStatus::check) fillMarker(canvas, moverCheckMarker(ctx), accentColour);
  if (isGameOver(status)) {
    // Mate marks the mated king; stalemate and the draw mark both.
    showGameOverMarkers(canvas, status != GameStatus::checkmate, ctx);
  } else {
    hollowMarker(canvas, waiterTurnMarker(ctx));
    fillMarker(canvas, moverTurnMarker(ctx), inkColour);
  }
  return status;
}
