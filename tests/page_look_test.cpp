// Looking back on a game for the web page: the game read from its start and moves or refused with its
// reason, the board after any half-move drawn as the window draws it, and a half-move explained.
#include "app/page/page_look.h"
#include "app/page_study/page_why.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "loop/game_loop.h"
#include "platform/headless.h"
#include "ui_test_support.h"

namespace {

constexpr ScreenPoint kBlackGame{431, 388};

struct Looked {
  std::unique_ptr<GameContext> ctx = std::make_unique<GameContext>();
  std::unique_ptr<Canvas> canvas = std::make_unique<Canvas>();
  std::vector<uint8_t> pixels;
  std::string json;
};

Looked lookAt(std::string_view fen, std::string_view moves, int32_t ply, bool flipped = false) {
  LookedGame game;
  readLookedGame(fen, moves, game);
  Looked looked;
  looked.json = lookBack(game, ply, flipped, *looked.ctx, *looked.canvas, looked.pixels);
  return looked;
}

TEST(PageLook, AGameIsReadWholeOrRefusedWithItsHalfMoveAndReason) {
  struct Case {
    std::string fen;
    std::string moves;
    std::string reason;
  };
  const Case cases[] = {
      {"", "", ""},
      {"", "e2e4e7e5g1f3", ""},
      {"", "e2e4e7e5e1e3", "Half-move 3: \"e1e3\" is not legal here."},
      {"", "f2f3e7e5g2g4d8h4a2a3", "Half-move 5: \"a2a3\" comes after the end of the game (checkmate)."},
      {"", "e2e4e7", "Half-move 2: \"e7\" is not a move"},
      {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2e4e8d7", ""},
      {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2e5", "Half-move 1: \"e2e5\" is not legal here."},
      {"8/8/8/8/8/8/8/8 w - - 0 1", "", "The FEN cannot be read:"},
      {"", std::string(4 * (kMaxRecordPlies + 1), 'a'), "The game is longer than 4000 half-moves."},
  };
  for (const Case& c : cases) {
    LookedGame game;
    readLookedGame(c.fen, c.moves, game);
    EXPECT_TRUE(game.reason.starts_with(c.reason)) << c.moves << ": " << game.reason;
    EXPECT_EQ(game.reason.empty(), c.reason.empty()) << c.moves << ": " << game.reason;
    EXPECT_EQ(game.setUp, !c.fen.empty() && c.reason.find("FEN") == std::string::npos) << c.fen;
    EXPECT_EQ(game.moves.size(), c.reason.empty() ? c.moves.size() / 4 : 0) << c.moves;
    EXPECT_EQ(game.replayed.san.size(), game.moves.size()) << c.moves;
  }
}

TEST(PageLook, TheJsonSaysThePositionAfterThePlyAndTheWholeGame) {
  const Looked mate = lookAt("", "f2f3e7e6g2g4d8h4", 4);
  EXPECT_TRUE(mate.json.starts_with(
      R"({"reason":"","san":["f3","e6","g4","Qh4#"],"words":["pawn f2 to f3","pawn e7 to e6","pawn g2 to g4",)"
      R"("queen d8 to h4"],"firstPly":0,"ply":4,"board":)"))
      << mate.json;
  EXPECT_NE(mate.json.find(R"("status":"checkmate","english":"checkmate","side":0,"width":352,"height":352})"),
            std::string::npos)
      << mate.json;
  // Two half-moves in: the queen still at home, white to move, the same whole game listed.
  const Looked early = lookAt("", "f2f3e7e6g2g4d8h4", 2);
  EXPECT_NE(early.json.find("black queen d8"), std::string::npos) << early.json;
  EXPECT_NE(early.json.find(R"("san":["f3","e6","g4","Qh4#"])"), std::string::npos);
  EXPECT_NE(early.json.find(R"("status":"play","english":"","side":0)"), std::string::npos) << early.json;
  const Looked start = lookAt("4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", "e8d7", 0);
  EXPECT_NE(start.json.find(R"("board":"Rank 8: black king e8.)"), std::string::npos) << start.json;
  EXPECT_NE(start.json.find(R"("firstPly":1,"ply":0,)"), std::string::npos) << start.json;
  EXPECT_NE(start.json.find(R"("side":1)"), std::string::npos);

  // Nothing to show: the reason alone and no picture.
  const struct {
    std::string moves;
    int32_t ply;
    std::string json;
  } refused[] = {
      {"e2e4", 2, R"({"reason":"The game has no such half-move."})"},
      {"e2e4", -1, R"({"reason":"The game has no such half-move."})"},
      {"e2e5", 0, R"({"reason":"Half-move 1: \"e2e5\" is not legal here."})"},
  };
  for (const auto& c : refused) {
    const Looked looked = lookAt("", c.moves, c.ply);
    EXPECT_EQ(looked.json, c.json);
    EXPECT_TRUE(looked.pixels.empty());
  }
}

// The window's own frame after steps, run through the real loop on the headless platform, and the
// game it played.
struct WindowFrame {
  std::unique_ptr<GameContext> ctx = std::make_unique<GameContext>();
  std::vector<uint16_t> frame;
};

WindowFrame windowAfter(const std::vector<ScreenPoint>& clicks, int32_t computerTurns) {
  headlessReset();
  for (const ScreenPoint& p : clicks) headlessClick(p.x, p.y);
  for (int32_t k = 0; k < computerTurns; ++k) headlessKey("");
  WindowFrame window;
  auto canvas = std::make_unique<Canvas>();
  std::string error;
  EXPECT_TRUE(runQuirval(*window.ctx, *canvas, error)) << error;
  window.frame = headlessLastFrame();
  return window;
}

TEST(PageLook, ThePictureIsTheWindowsBoardForThatPositionPixelForPixel) {
  struct Case {
    const char* what;
    std::vector<ScreenPoint> clicks;
    int32_t computerTurns;
  };
  const Case cases[] = {
      {"the start", {}, 0},
      {"e4 and the answer", {squareCentre("e2", 0), squareCentre("e4", 0)}, 1},
      {"as black: the board turned, the computer's opening and a reply",
       {kBlackGame, squareCentre("d7", 1), squareCentre("d5", 1)},
       2},
  };
  for (const Case& c : cases) {
    const WindowFrame window = windowAfter(c.clicks, c.computerTurns);
    const int32_t plies = static_cast<int32_t>(window.ctx->moveHistory.size() / 4);
    const Looked looked = lookAt("", window.ctx->moveHistory, plies, window.ctx->boardFlipped);
    ASSERT_EQ(looked.pixels.size(), static_cast<size_t>(kLookBackWidth * kLookBackHeight * 4)) << c.what;
    int32_t differences = 0;
    for (int32_t y = kLookBackRect.y1; y <= kLookBackRect.y2; ++y) {
      for (int32_t x = kLookBackRect.x1; x <= kLookBackRect.x2; ++x) {
        const size_t at = static_cast<size_t>(y) * kWindowWidth + static_cast<size_t>(x);
        differences += pixelAt(*looked.canvas, x, y) == window.frame[at] ? 0 : 1;
      }
    }
    EXPECT_EQ(differences, 0) << c.what << " after " << window.ctx->moveHistory;
  }
  // The bytes are the canvas's channels widened as the page's canvas shows them: the board's top-left
  // frame pixel (20, 20) is ink, whose blue is 7 of 31 in the canvas.
  const Looked start = lookAt("", "", 0);
  const size_t frameCorner = (20u * kLookBackWidth + 20u) * 4u;
  EXPECT_EQ(std::vector<uint8_t>(start.pixels.begin() + frameCorner, start.pixels.begin() + frameCorner + 4),
            (std::vector<uint8_t>{0, 0, 0x39, 255}));
}

TEST(PageLook, AHalfMoveIsExplainedAsTheComputersChoiceOrBesideIt) {
  struct Case {
    std::string fen;
    std::string moves;
    int32_t ply;
    bool byComputer;
    std::string starts;
  };
  const Case cases[] = {
      {"", "e2e4", 1, true, R"({"reason":"","text":"Quirval chose e4 from its opening book)"},
      {"", "d2d4", 1, false, R"({"reason":"","text":"Your d4 scored )"},
      {"", "e2e4e7e5", 2, true, R"({"reason":"","text":"Quirval chose e5 from its opening book, line )"},
      {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2e4", 1, true, R"({"reason":"","text":"Quirval chose )"},
      {"", "e2e4", 2, true, R"({"reason":"The game has no such half-move."})"},
      {"", "e2e4", 0, false, R"({"reason":"The game has no such half-move."})"},
      {"", "e2e5", 1, false, R"({"reason":"Half-move 1: \"e2e5\" is not legal here."})"},
  };
  for (const Case& c : cases) {
    LookedGame game;
    readLookedGame(c.fen, c.moves, game);
    const std::string json = whyJson(game, c.ply, c.byComputer);
    EXPECT_TRUE(json.starts_with(c.starts)) << c.moves << " " << c.ply << ": " << json;
    if (c.starts.ends_with('}')) continue;
    // The text's lines, each ended, then the same words as one sentence.
    const size_t sentence = json.find(R"(","sentence":")");
    ASSERT_NE(sentence, std::string::npos) << json;
    EXPECT_EQ(json.substr(sentence - 6, 6), "\\u000a") << json;
    EXPECT_EQ(json.find("\\u000a", sentence), std::string::npos) << json;
  }
}

}  // namespace
