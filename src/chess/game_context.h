// The one game context: every variable of the game state, and the turn's analysis.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "chess/board.h"
#include "chess/turn_analysis.h"

enum GameMode : uint8_t { humanWhite = 0, humanBlack = 1, autoPlay = 2 };

// Who chose a half-move of the game: a person, or the computer.
enum class Chooser : uint8_t { person, computer };

// What a move did besides moving its piece, for the display. Fields a move does not concern (the rook
// squares, the en passant victim) keep the values of an earlier move.
struct MoveEffects {
  PieceCode capturedCode = kEmpty;
  bool castled = false;
  Square rookFrom = 0;
  Square rookTo = 0;
  bool enPassant = false;
  Square enPassantVictim = 0;
};

struct GameContext {
  // Game state.
  Board board{};
  int32_t sideToMove = 0;  // 0 white, 1 black
  int32_t plyCount = 0;
  CastlingFlags castlingRights{};
  CastlingFlags castleOk{};
  int32_t enPassantFile = 0;  // file + 1 of a pawn that has just advanced two squares, else 0
  MoveText lastMove;
  std::string moveHistory;
  std::vector<Chooser> choosers;  // who chose each move of moveHistory, in its order
  // True when the game began from a set-up position (a FEN) whose earlier moves are unknown:
  // moveHistory and positionHistory then begin at that position, the book is not consulted, and
  // plyCount may exceed length(moveHistory) / 4.
  bool setUpPosition = false;
  std::string positionHistory;
  bool repetitionDraw = false;
  bool inCheck = false;
  MoveList legalMoves;
  std::array<int32_t, 64> squareControl{};
  MoveList rootMoves;  // the turn's candidates: its legal moves when the analysis began
  MoveText chosenMove;
  Square lastFrom = 0;
  Square lastTo = 0;
  MoveEffects lastMoveEffects;
  GameMode gameMode = humanWhite;
  bool boardFlipped = false;

  // The per-turn arrays of the analysis, from analyseTurn until releaseTurnAnalysis.
  TurnAnalysis analysis;
};

// Start-up: every state variable at its start-up value.
void initGameContext(GameContext& ctx);

// The new-game values: initial position, full castling rights, empty histories.
void resetForNewGame(GameContext& ctx);
