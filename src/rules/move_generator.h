// Pseudo-legal moves of one side by the geometry of chess, in the fixed generation order. The legal-move
// generator (legality.h) has a faster pass of its own that keeps this order, and shares castling and en
// passant from here.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "chess/bitboard.h"
#include "chess/board.h"

struct GeneratorOptions {
  bool includeKing = false;
  bool includeCastling = false;
  bool includeEnPassant = false;
};

// What castling and en passant read besides the board.
struct SpecialMoveContext {
  std::string_view lastMove;
  int32_t enPassantFile = 0;
  CastlingFlags castlingRights{};
  CastlingFlags castleOk{};
};

constexpr GeneratorOptions kTurnMoves{true, true, true};

// Moves as (from, to) pairs, from * 64 + to. Large enough for any board: a side's pieces never have
// more than 999 ordinary targets together, plus at most 16 en passant captures.
struct MoveBuffer {
  std::array<uint16_t, 1024> moves;
  int32_t count = 0;
};

// Moves as text, gathered on the stack and copied into a list once.
struct MoveTextBuffer {
  char text[sizeof(MoveBuffer::moves) / sizeof(uint16_t) * kMoveTextLength];
  size_t length = 0;
  void add(Square from, Square to) {
    writeMoveText(text + length, from, to);
    length += kMoveTextLength;
  }
};

constexpr Square bufferedFrom(uint16_t move) { return move >> 6; }
constexpr Square bufferedTo(uint16_t move) { return move & 63; }

// Parts of the generator that the legal-move generator shares, so that both keep one order.
// The castling targets of side's king standing on from, given the rights and safety flags.
SquareSet castlingTargetsOf(const Board& board, Side side, Square from, const SpecialMoveContext& context);
// Appends the en passant captures of side's pawn on from: toward the lower file first.
void addEnPassantCaptures(const Board& board, Side side, Square from, const SpecialMoveContext& context,
                          MoveBuffer& buffer);

// Lists the moves of side on board into buffer, in generation order: pieces by ascending square, each
// piece's targets by ascending square, castling at the place of its target, a pawn's en passant captures
// after its ordinary moves.
void collectMoves(const Board& board, const PieceMasks& masks, Side side, const GeneratorOptions& options,
                  const SpecialMoveContext& context, MoveBuffer& buffer);

// The moves of side on board as text, in generation order: the generator's list as the rules state
// it. The game's own passes read collectMoves's buffer and build no text; this form stays for what
// compares whole lists (the rules' tests, the reference rules, the generation benchmark).
void generateMoves(const Board& board, Side side, const GeneratorOptions& options, const SpecialMoveContext& context,
                   MoveList& out);
MoveList generateMoves(const Board& board, Side side, const GeneratorOptions& options,
                       const SpecialMoveContext& context = {});
