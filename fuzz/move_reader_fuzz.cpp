// Any bytes as a typed move, read in a few positions: a legal answer is one of the turn's moves and
// says nothing; a refusal is one sentence and gives no move.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/game_driver.h"
#include "rules/fen.h"
#include "rules/move_reader.h"

namespace {

// The start, a middlegame with captures and an en passant capture, a promotion by push or capture, and both
// castlings on either side.
constexpr const char* kPositions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r1bqkb1r/pp3ppp/2n1p3/2ppP3/3Pn3/2PB1N2/PP3PPP/RNBQK2R w KQkq d6 0 7",
    "1r2k3/2P5/8/8/8/8/1p6/4K1N1 w - - 0 1",
    "r3k2r/pppq1ppp/2n2n2/3pp3/3PP3/2N2N2/PPPQ1PPP/R3K2R b KQkq - 4 9",
};

struct Turn {
  GameContext ctx;
  Position position;
};

void checkReading(const Turn& turn, std::string_view text) {
  const ReadMove read = readMove(turn.position, turn.ctx.legalMoves, text);
  if (read.reading == MoveReading::legal) {
    if (!read.reason.empty() || !listContains(turn.ctx.legalMoves, read.move)) std::abort();
    return;
  }
  if (!read.move.empty() || read.reason.empty() || read.reason.back() != '.') std::abort();
  // One sentence: no line break or other control character inside it.
  for (const char c : read.reason) {
    if (static_cast<unsigned char>(c) < 0x20) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Turn* turns = [] {
    static Turn made[std::size(kPositions)];
    for (size_t k = 0; k < std::size(kPositions); ++k) {
      FenPosition fen;
      if (!parseFen(kPositions[k], fen).empty()) std::abort();
      initGameContext(made[k].ctx);
      startGameFromPosition(made[k].ctx, fen);
      beginTurn(made[k].ctx);
      made[k].position = positionOf(made[k].ctx);
    }
    return made;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (size_t k = 0; k < std::size(kPositions); ++k) checkReading(turns[k], text);
  return 0;
}
