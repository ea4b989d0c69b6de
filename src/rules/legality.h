// Check and legality: the threat scan, the legality filter and the turn pipeline built from them.
#pragma once

#include <cstdint>
#include <string_view>

#include "chess/board.h"
#include "rules/move_generator.h"

struct ThreatScanResult {
  bool inCheck = false;
  CastlingFlags castleOk{1, 1, 1, 1};
};

// What the turn pipeline finds for the side to move.
struct TurnRules {
  bool inCheck = false;
  CastlingFlags castleOk{1, 1, 1, 1};
  MoveList legalMoves;
};

// Scans the moves of the side not to move: check, and which castlings of the side to move are barred.
ThreatScanResult threatScan(const PieceMasks& masks, Side sideToMove);

// True when some piece of attacker, its king included, reaches a king of the other side.
bool canReachKing(const Board& board, Side attacker);

// True when move (four characters) is a castling that chess allows the side to move: the right is
// held, king and rook stand on their home squares, every square between them is empty, the king is
// not in check, and neither the square it crosses nor the one it lands on is attacked. The game's own
// castling asks more (the rook and every square up to it unattacked); this only reads an opponent's
// castling from outside input, and the game's own move generation never uses it.
bool isChessCastling(const Board& board, Side sideToMove, const CastlingFlags& castlingRights, std::string_view move);

// The legal moves of the turn pipeline (threat scan, generation with castling and en passant, legality
// filter) from the board and its masks, as (from, to) pairs in generation order; and their number alone.
void collectLegalMoves(const Board& board, const PieceMasks& masks, Side sideToMove,
                       const CastlingFlags& castlingRights, int32_t enPassantFile, std::string_view lastMove,
                       MoveBuffer& out);
int32_t countLegalMoves(const Board& board, const PieceMasks& masks, Side sideToMove,
                        const CastlingFlags& castlingRights, int32_t enPassantFile, std::string_view lastMove);
// Only the first of those moves that lands on a square of onto, when there is one: out holds 0 or 1 move.
void collectFirstLegalMove(const Board& board, const PieceMasks& masks, Side sideToMove,
                           const CastlingFlags& castlingRights, int32_t enPassantFile, std::string_view lastMove,
                           SquareSet onto, MoveBuffer& out);

// The moves of side by collectMoves' rules that leave no king of side capturable,
// in generation order: generation and legality filter in one pass.
void collectLegalMovesWith(const Board& board, const PieceMasks& masks, Side side, const GeneratorOptions& options,
                           const SpecialMoveContext& context, MoveBuffer& out);

// Threat scan, the side to move's moves with castling and en passant, and the legality filter.
void runTurnPipeline(const Board& board, Side sideToMove, const CastlingFlags& castlingRights, int32_t enPassantFile,
                     std::string_view lastMove, TurnRules& out);
