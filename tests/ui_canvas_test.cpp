// The canvas: colour truncation, clipping, lines, boxes, text without background, fills and erasing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ui/canvas.h"
#include "ui/font.h"

namespace {

// Exercises the canvas primitives on a real pixel buffer and counts or samples the 16-bit colours
// they leave. The fixture owns one canvas per test and brings it to a known state: ink as
// foreground on a cleared background. Tests that draw several shapes call SetUp again in between,
// because the colour counts cover the whole canvas and would include the earlier shape.
struct CanvasTest : testing::Test {
  std::unique_ptr<Canvas> canvas = std::make_unique<Canvas>();
  // The background colour has to be set before the clearing, which fills the canvas with it.
  void SetUp() override {
    setBackgroundColour(*canvas, backgroundColour);
    setForegroundColour(*canvas, inkColour);
    clearCanvas(*canvas);
  }
  // Compares after truncation, so two colours that differ only in dropped bits count as the same.
  int32_t countColour(uint32_t colour) const {
    return static_cast<int32_t>(std::count(canvas->pixels.begin(), canvas->pixels.end(), rgb565(colour)));
  }
};

TEST(Colours, TruncateToRgb565) {
  struct Case {
    uint32_t argb;
    uint16_t rgb565;
  };
  // Red keeps 5 bits, green 6 and blue 5. In 0xFF080400, red 0x08 becomes 1 and green 0x04 becomes
  // 1, giving 0x0800 + 0x0020 = 0x0820.
  const Case cases[] = {
      {backgroundColour, 0xEF7D}, {gridColour, 0xDEFB}, {inkColour, 0x0007},  {accentColour, 0x9000},
      {0xFFFFFFFF, 0xFFFF},       {0x00000000, 0x0000}, {0x12070307, 0x0000},  // low bits dropped, alpha ignored
      {0xFF080400, 0x0820},
  };
  for (const Case& c : cases) EXPECT_EQ(rgb565(c.argb), c.rgb565) << std::hex << c.argb;
}

TEST_F(CanvasTest, LineIncludesBothEndsAndIsClippedToTheWindow) {
  drawLine(*canvas, -20, 10, 700, 10);
  // ASSERT stops at the first wrong column instead of reporting each one.
  for (int32_t x = 0; x < kWindowWidth; ++x) ASSERT_EQ(pixelAt(*canvas, x, 10), rgb565(inkColour)) << x;
  EXPECT_EQ(countColour(inkColour), kWindowWidth);

  SetUp();
  drawLine(*canvas, 5, 7, 9, 3);  // a 45-degree line rising to the right: five pixels
  // The pixels run from (5, 7) to (9, 3), one step right and one up each time.
  for (int32_t i = 0; i <= 4; ++i) EXPECT_EQ(pixelAt(*canvas, 5 + i, 7 - i), rgb565(inkColour)) << i;
  EXPECT_EQ(countColour(inkColour), 5);

  SetUp();
  // A line whose ends coincide still paints its single pixel.
  drawLine(*canvas, 3, 3, 3, 3);
  EXPECT_EQ(countColour(inkColour), 1);
}

TEST_F(CanvasTest, BoxIsAnOutlineWithItsCorners) {
  drawBox(*canvas, 10, 20, 13, 22);
  // The box is 4 wide and 3 high: two full rows of 4, plus one pixel on each side in the row
  // between, so corners are counted once.
  EXPECT_EQ(countColour(inkColour), 2 * 4 + 2 * 1);
  for (const auto& [x, y] : {std::pair{10, 20}, {13, 20}, {10, 22}, {13, 22}}) {
    EXPECT_EQ(pixelAt(*canvas, x, y), rgb565(inkColour));
  }
  EXPECT_EQ(pixelAt(*canvas, 11, 21), rgb565(backgroundColour));

  SetUp();
  drawBox(*canvas, 0, 0, kWindowWidth - 1, kWindowHeight - 1);
  EXPECT_EQ(countColour(inkColour), 2 * kWindowWidth + 2 * (kWindowHeight - 2));
}

TEST_F(CanvasTest, WritesOutsideTheWindowAreIgnored) {
  // One position just beyond each of the four sides.
  for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {kWindowWidth, 0}, {0, kWindowHeight}}) {
    setPixel(*canvas, x, y);
    resetPixel(*canvas, x, y);
  }
  drawText(*canvas, kWindowWidth - 4, kWindowHeight - 4, std::string(1, kFullBlock));
  EXPECT_EQ(countColour(inkColour), 16);  // only the 4 by 4 corner of the block that lies inside
}

TEST_F(CanvasTest, TextPaintsOnlyTheGlyphsSetPixelsEightApart) {
  // The accent ground shows whether text paints anything behind its letters.
  fillRect(*canvas, 0, 0, 20, 40, accentColour);
  drawText(*canvas, 3, 5, "Ab");
  const std::string text = "Ab";
  for (int32_t cell = 0; cell < 2; ++cell) {
    const Glyph& glyph = glyphOf(static_cast<uint8_t>(text[static_cast<size_t>(cell)]));
    for (int32_t row = 0; row < 8; ++row) {
      for (int32_t column = 0; column < 8; ++column) {
        // The highest bit is the leftmost column, so the mask moves right with the column.
        const bool set = (glyph[static_cast<size_t>(row)] & (0x80 >> column)) != 0;
        EXPECT_EQ(pixelAt(*canvas, 3 + 8 * cell + column, 5 + row), rgb565(set ? inkColour : accentColour))
            << cell << " " << row << " " << column;
      }
    }
  }
}

TEST_F(CanvasTest, FillRectTakesHeightThenWidthAndRestoresInk) {
  fillRect(*canvas, 10, 20, 3, 5, accentColour);
  // The loops reach two pixels past the rectangle on each side, so swapped height and width or an
  // extra row would be seen.
  for (int32_t y = 18; y <= 24; ++y) {
    for (int32_t x = 8; x <= 16; ++x) {
      const bool inside = x >= 10 && x <= 14 && y >= 20 && y <= 22;
      EXPECT_EQ(pixelAt(*canvas, x, y), rgb565(inside ? accentColour : backgroundColour)) << x << "," << y;
    }
  }
  // Filling in another colour must not change the colour of later drawing.
  EXPECT_EQ(canvas->foreground, rgb565(inkColour));
}

TEST_F(CanvasTest, ClearTextCellsErasesWholeCellsAndRestoresInk) {
  fillRect(*canvas, 0, 0, 30, 60, inkColour);
  clearTextCells(*canvas, 4, 6, 3);
  for (int32_t y = 0; y < 30; ++y) {
    for (int32_t x = 0; x < 60; ++x) {
      // Three cells of 8 pixels from x 4 end before 28; one cell row from y 6 ends before 14.
      const bool erased = x >= 4 && x < 28 && y >= 6 && y < 14;
      EXPECT_EQ(pixelAt(*canvas, x, y), rgb565(erased ? backgroundColour : inkColour)) << x << "," << y;
    }
  }
  EXPECT_EQ(canvas->foreground, rgb565(inkColour));
}

}  // namespace
