// The bottom floor's vocabulary: squares and their names and shades, pieces and their kinds and sides.
#include <gtest/gtest.h>

#include "chess/board.h"

namespace {

// Pins down the square numbering and the piece codes, first against fixed values and then by round
// trips, so that each conversion is checked against its inverse over all 64 squares and the twelve
// pieces.
TEST(Squares, NamesIndicesAndShadesAgree) {
  EXPECT_EQ(squareIndexOf("a8"), 0);
  EXPECT_EQ(squareIndexOf("h8"), 7);
  EXPECT_EQ(squareIndexOf("e2"), 52);
  EXPECT_EQ(squareIndexOf("a1"), 56);
  EXPECT_EQ(squareIndexOf("h1"), 63);
  for (Square s = 0; s < 64; ++s) {
    EXPECT_EQ(squareIndexOf(squareNameOf(s)), s);
    // Rows count from the top of the board: e2 is row 6, file 4, and 6 * 8 + 4 = 52.
    EXPECT_EQ(rowOf(s) * 8 + fileOf(s), s);
  }
  EXPECT_EQ(squareNameOf(0), "a8");
  EXPECT_EQ(squareNameOf(63), "h1");
  for (const char* light : {"a8", "e4", "h1"}) EXPECT_EQ(squareShadeOf(squareIndexOf(light)), kLightShade) << light;
  for (const char* dark : {"h8", "e5", "a1"}) EXPECT_EQ(squareShadeOf(squareIndexOf(dark)), kDarkShade) << dark;
}

TEST(Pieces, KindAndSideOfEveryCode) {
  const int32_t kinds[13] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
  const Side sides[13] = {kNoSide, kWhite, kBlack, kWhite, kBlack, kWhite, kBlack,
                          kWhite,  kBlack, kWhite, kBlack, kWhite, kBlack};
  for (PieceCode code = 0; code <= 12; ++code) {
    EXPECT_EQ(pieceKindOf(code), kinds[code]) << code;
    EXPECT_EQ(pieceSideOf(code), sides[code]) << code;
    // Code 0 belongs to no side, so only 1 to 12 are rebuilt from side and kind.
    if (code != kEmpty) {
      EXPECT_EQ(pieceCodeOf(sides[code], kinds[code]), code) << code;
    }
  }
}

}  // namespace
