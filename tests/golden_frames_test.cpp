// Golden frames: the real game loop on the headless platform plays scripted scenes, and the last frame
// presented in each must hash to the value recorded here. A change to anything drawn shows up even when
// the drawing code agrees with itself. The hashes change only on purpose, in a commit of their own
// that says what was redrawn; the failure message prints the new hash.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_driver.h"
#include "loop/game_loop.h"
#include "platform/headless.h"
#include "support/positions.h"
#include "ui_test_support.h"

namespace {

constexpr ScreenPoint kBlackGame{431, 388}, kAuto{467, 388}, kExit{531, 388};

// FNV-1a, 64 bits, over the frame's pixels, each as its low byte then its high byte.
uint64_t frameHash(const std::vector<uint16_t>& pixels) {
  uint64_t hash = 14695981039346656037ULL;
  for (const uint16_t pixel : pixels) {
    for (const uint16_t byte : {static_cast<uint16_t>(pixel & 0xFF), static_cast<uint16_t>(pixel >> 8)}) {
      hash = (hash ^ byte) * 1099511628211ULL;
    }
  }
  return hash;
}

enum class Scene { start, afterMove, check, checkmate, stalemate, repetitionDraw, blackAtBottom, autoPlay };

void click(std::string_view square, int8_t flipped = 0) {
  const ScreenPoint p = squareCentre(square, flipped);
  headlessClick(p.x, p.y);
}
void clickAt(ScreenPoint p) { headlessClick(p.x, p.y); }
// Lets one computer turn pass its escape test (the script's end reads as escape).
void computerTurn() { headlessKey(""); }

// Plays on in the loop from the position after the moves, with the screen of a new game drawn on it.
void runFrom(GameContext& ctx, Canvas& canvas, std::initializer_list<std::string_view> moves, GameMode mode,
             int8_t flipped) {
  ctx = contextAfter(moves);
  ctx.gameMode = mode;
  ctx.boardFlipped = flipped;
  drawStartUpScreen(canvas);
  drawCoordinates(canvas, ctx);
  showModeSelector(canvas, ctx);
  clearCapturedPanel(canvas);
  drawBoard(canvas, ctx);
  continueGames(ctx, canvas);
}

// Scripts the scene's input and plays it from start-up (the stalemate from a position on the board).
void playScene(Scene scene, GameContext& ctx, Canvas& canvas) {
  headlessReset();
  switch (scene) {
    case Scene::start: break;
    case Scene::afterMove:
      click("e2");
      click("e4");
      computerTurn();
      break;
    case Scene::check:  // 1. f3 e6 2. d4 Bb4+
      click("f2");
      click("f3");
      computerTurn();
      click("d2");
      click("d4");
      computerTurn();
      break;
    case Scene::checkmate:  // 1. f3 e6 2. g4 Qh4#
      click("f2");
      click("f3");
      computerTurn();
      click("g2");
      click("g4");
      computerTurn();
      clickAt(kExit);
      break;
    case Scene::stalemate:
      // Nine moves of a known stalemate line; the computer, as white, finds 10. Qe6 itself.
      clickAt(kExit);
      runFrom(ctx, canvas,
              {"e2e3", "a7a5", "d1h5", "a8a6", "h5a5", "h7h5", "h2h4", "a6h6", "a5c7", "f7f6", "c7d7", "e8f7", "d7b7",
               "d8d3", "b7b8", "d3h7", "b8c8", "f7g6"},
              humanBlack, 1);
      return;
    case Scene::repetitionDraw:  // the computer against itself from the start, to its draw at ply 430
      clickAt(kAuto);
      for (int i = 0; i < 500; ++i) computerTurn();
      clickAt(kExit);
      break;
    case Scene::blackAtBottom:
      clickAt(kBlackGame);
      computerTurn();
      break;
    case Scene::autoPlay:
      clickAt(kAuto);
      for (int i = 0; i < 5; ++i) computerTurn();
      break;
  }
  std::string error;
  ASSERT_TRUE(runQuirval(ctx, canvas, error)) << error;
}

TEST(GoldenFrames, ScriptedScenes) {
  struct Golden {
    Scene scene;
    const char* name;
    uint64_t hash;
    int32_t plyCount;
    int8_t flipped;
    GameStatus status;
    std::string message;  // in the message box
  };
  const Golden scenes[] = {
      {Scene::start, "start", 0x5dc31e202812ee5aULL, 0, 0, GameStatus::play, ""},
      {Scene::afterMove, "after a move", 0x7ef64598c7e5966aULL, 2, 0, GameStatus::play, ""},
      {Scene::check, "check", 0x707d8096476ce8deULL, 4, 0, GameStatus::check, "ESCHEC"},
      {Scene::checkmate, "checkmate", 0x58e264696014402eULL, 4, 0, GameStatus::checkmate, "ESCHEC ET MAT"},
      {Scene::stalemate, "stalemate", 0x4ee206159fa1747eULL, 19, 1, GameStatus::stalemate, "PAT"},
      {Scene::repetitionDraw, "repetition draw", 0xb61aed61832a9fa1ULL, 430, 0, GameStatus::draw, "PARTIE REMISE"},
      {Scene::blackAtBottom, "black at the bottom", 0x181fb31510d70432ULL, 1, 1, GameStatus::play, ""},
      {Scene::autoPlay, "automatic play", 0x7cd631c408e8ff92ULL, 6, 0, GameStatus::play, ""},
  };
  auto ctx = std::make_unique<GameContext>();
  auto canvas = std::make_unique<Canvas>();
  for (const Golden& g : scenes) {
    playScene(g.scene, *ctx, *canvas);
    // The scene is what its name says: the game state and the message on the screen.
    EXPECT_EQ(ctx->plyCount, g.plyCount) << g.name << ": " << ctx->moveHistory;
    EXPECT_EQ(ctx->boardFlipped, g.flipped) << g.name;
    EXPECT_EQ(statusOf(*ctx), g.status) << g.name;
    const std::string shown = g.message + std::string(13 - g.message.size(), ' ');
    EXPECT_EQ(textMismatches(*canvas, kMessageText.x, kMessageText.y, shown, accentColour), 0) << g.name;
    EXPECT_EQ(headlessLastFrame(), canvas->pixels) << g.name << ": the last picture drawn was presented";
    const uint64_t hash = frameHash(headlessLastFrame());
    EXPECT_EQ(hash, g.hash) << g.name << ": frame hash 0x" << std::hex << hash << "ULL";
  }
}

}  // namespace
