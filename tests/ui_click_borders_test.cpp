// A click on the pixels either side of every square border and every button edge, in the person's
// move entry, with white and with black at the bottom.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_driver.h"
#include "platform/headless.h"
#include "support/positions.h"
#include "ui/move_entry.h"

namespace {

// The board of the screen map: 8 squares of 40 pixels from (24, 24).
constexpr int32_t kBoardOrigin = 24, kSquareSide = 40;

// The person's turn as the game has it: analysed, the person to move.
GameContext personToMove(int8_t flipped) {
  GameContext ctx = flipped == 1 ? contextAfter({"e2e4"}) : newGameContext();
  ctx.gameMode = flipped == 1 ? humanBlack : humanWhite;
  ctx.boardFlipped = flipped;
  beginTurn(ctx);
  analyseTurn(ctx);
  return ctx;
}

// What one left click at (x, y) does: the name of the square chosen, a button, or "nothing".
std::string clickResult(const GameContext& turn, Canvas& canvas, int32_t x, int32_t y) {
  headlessReset();
  headlessClick(x, y);
  GameContext ctx = turn;
  const Request request = takeMove(ctx, canvas);
  if (request == Request::newGameAsWhite) return "white game";
  if (request == Request::newGameAsBlack) return "black game";
  if (request == Request::autoPlay) return "auto";
  if (!ctx.lastMove.empty()) return ctx.lastMove;
  // The exit button ends the entry at the press; after any other click the entry reads on to the
  // script's end, which is escape.
  return headlessScriptDone() ? "nothing" : "exit";
}

// The square drawn in column and row of the screen (0 to 7 from the top left), by orientation.
std::string squareAt(int32_t column, int32_t row, int8_t flipped) {
  if (column < 0 || column > 7 || row < 0 || row > 7) return "nothing";
  if (flipped == 1) return {static_cast<char>('h' - column), static_cast<char>('1' + row)};
  return {static_cast<char>('a' + column), static_cast<char>('8' - row)};
}

struct Probe {
  int32_t x, y;
  std::string expected;
};

TEST(ClickBorders, BothSidesOfEveryBoardLine) {
  auto canvas = std::make_unique<Canvas>();
  for (const int8_t flipped : {int8_t{0}, int8_t{1}}) {
    const GameContext turn = personToMove(flipped);
    std::vector<Probe> probes;
    for (int32_t line = 0; line <= 8; ++line) {
      const int32_t edge = kBoardOrigin + kSquareSide * line;  // the first pixel right of or below the line
      const int32_t across = line % 8;                         // the row (or column) the probe crosses in
      const int32_t middle = kBoardOrigin + kSquareSide * across + kSquareSide / 2;
      probes.push_back({edge - 1, middle, squareAt(line - 1, across, flipped)});
      probes.push_back({edge, middle, squareAt(line, across, flipped)});
      probes.push_back({middle, edge - 1, squareAt(across, line - 1, flipped)});
      probes.push_back({middle, edge, squareAt(across, line, flipped)});
    }
    for (const Probe& p : probes) {
      EXPECT_EQ(clickResult(turn, *canvas, p.x, p.y), p.expected)
          << "click at " << p.x << "," << p.y << " flipped " << int{flipped};
    }
  }
}

TEST(ClickBorders, BothSidesOfEveryButtonEdge) {
  struct Button {
    int32_t x1, y1, x2, y2;  // inclusive, as in the screen map
    const char* name;
  };
  const Button buttons[] = {
      {384, 376, 407, 399, "white game"},
      {420, 376, 443, 399, "black game"},
      {456, 376, 479, 399, "auto"},
      {520, 376, 543, 399, "exit"},
  };
  auto canvas = std::make_unique<Canvas>();
  for (const int8_t flipped : {int8_t{0}, int8_t{1}}) {
    const GameContext turn = personToMove(flipped);
    for (const Button& b : buttons) {
      const int32_t midX = (b.x1 + b.x2) / 2, midY = (b.y1 + b.y2) / 2;
      const Probe probes[] = {
          {b.x1 - 1, midY, "nothing"}, {b.x1, midY, b.name}, {b.x2, midY, b.name}, {b.x2 + 1, midY, "nothing"},
          {midX, b.y1 - 1, "nothing"}, {midX, b.y1, b.name}, {midX, b.y2, b.name}, {midX, b.y2 + 1, "nothing"},
          {b.x1, b.y1, b.name},        {b.x2, b.y2, b.name},
      };
      for (const Probe& p : probes) {
        EXPECT_EQ(clickResult(turn, *canvas, p.x, p.y), p.expected)
            << b.name << ": click at " << p.x << "," << p.y << " flipped " << int{flipped};
      }
    }
  }
}

}  // namespace
