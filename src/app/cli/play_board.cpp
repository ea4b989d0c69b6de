// The board in text: ranks top to bottom for the side seen from, two columns a square.
#include "app/cli/play_board.h"

namespace {

// By PieceCode: an empty square, then white and black of each kind from the pawn to the king.
constexpr const char* kLetters[] = {".", "P", "p", "N", "n", "B", "b", "R", "r", "Q", "q", "K", "k"};
constexpr const char* kSymbols[] = {"\u00b7", "\u2659", "\u265f", "\u2658", "\u265e", "\u2657", "\u265d",
                                    "\u2656", "\u265c", "\u2655", "\u265b", "\u2654", "\u265a"};

// Black ink on light and dark squares, and on the squares of the last move; the ink stays legible
// whatever the terminal's own colours are.
struct SquarePalette {
  const char* light;
  const char* dark;
  const char* movedLight;
  const char* movedDark;
  const char* check;
};
// Wood in xterm's palette; with eight colours, white and yellow (brown on a Linux console), the last
// move in cyan and green; the king in check on red.
constexpr SquarePalette kWood256{"\x1b[30;48;5;223m", "\x1b[30;48;5;180m", "\x1b[30;48;5;193m", "\x1b[30;48;5;150m",
                                 "\x1b[30;48;5;210m"};
constexpr SquarePalette kWood8{"\x1b[30;47m", "\x1b[30;43m", "\x1b[30;46m", "\x1b[30;42m", "\x1b[30;41m"};
constexpr const char* kPlainColours = "\x1b[0m";

// "  a b c d e f g h" in the order the files are seen.
std::string fileLetters(bool fromBlack) {
  std::string line = " ";
  for (int32_t k = 0; k < 8; ++k) {
    line += ' ';
    line += static_cast<char>(fromBlack ? 'h' - k : 'a' + k);
  }
  return line + '\n';
}

}  // namespace

Square checkedKingOf(const Board& board, Side sideToMove, bool inCheck) {
  if (!inCheck) return -1;
  for (Square s = 0; s < static_cast<Square>(board.size()); ++s) {
    if (board[s] != kEmpty && pieceKindOf(board[s]) == kKing && pieceSideOf(board[s]) == sideToMove) return s;
  }
  return -1;
}

std::string boardLines(const Board& board, bool fromBlack, BoardLook look, BoardMarks marks) {
  const char* const* glyphs = look.unicode ? kSymbols : kLetters;
  const bool colour = look.colours != SquareColours::none;
  const SquarePalette& palette = look.colours == SquareColours::eight ? kWood8 : kWood256;
  std::string text = fileLetters(fromBlack);
  for (int32_t k = 0; k < 8; ++k) {
    const int32_t row = fromBlack ? 7 - k : k;
    const char rank = static_cast<char>('8' - row);
    text += rank;
    text += ' ';
    for (int32_t j = 0; j < 8; ++j) {
      const Square s = 8 * row + (fromBlack ? 7 - j : j);
      const PieceCode piece = board[s];
      const bool moved = s == marks.from || s == marks.to;
      const bool checked = s == marks.checkedKing;
      if (colour) {
        const bool light = squareShadeOf(s) == kLightShade;
        text += checked ? palette.check
                : moved ? (light ? palette.movedLight : palette.movedDark)
                        : (light ? palette.light : palette.dark);
        text += piece == kEmpty ? " " : glyphs[piece];
        text += ' ';
      } else {
        text += glyphs[piece];
        text += checked ? '+' : moved ? '*' : ' ';
      }
    }
    // The last square's own space is coloured: an uncoloured one keeps the digit off the board.
    if (colour) text += std::string(kPlainColours) + ' ';
    text += rank;
    text += '\n';
  }
  return text + fileLetters(fromBlack);
}
