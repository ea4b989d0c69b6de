// Square sets as 64-bit masks (bit s is square s), the fixed attack geometry, and a board's piece masks.
// The rules scan pieces and targets through these masks in ascending square order, which gives the
// same lists in the same order as trying every target square of every piece in turn.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "chess/board.h"

using SquareSet = uint64_t;

constexpr SquareSet bitOf(Square s) { return SquareSet{1} << s; }
constexpr SquareSet kAllSquares = ~SquareSet{0};

// The number of squares in a set; without the processor's instruction, the bit-parallel count, which is
// cheaper than the library call the compiler would make.
inline int32_t squareCount(SquareSet set) {
#if defined(__POPCNT__)
  return std::popcount(set);
#else
  set = set - ((set >> 1) & 0x5555555555555555ULL);
  set = (set & 0x3333333333333333ULL) + ((set >> 2) & 0x3333333333333333ULL);
  set = (set + (set >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int32_t>((set * 0x0101010101010101ULL) >> 56);
#endif
}

// True when a set holds more than one square.
constexpr bool severalSquares(SquareSet set) { return (set & (set - 1)) != 0; }

// Removes and returns the lowest square of a non-empty set.
inline Square popLowest(SquareSet& set) {
  const Square s = std::countr_zero(set);
  set &= set - 1;
  return s;
}

namespace geometry {

constexpr bool onBoard(int32_t row, int32_t file) { return row >= 0 && row < 8 && file >= 0 && file < 8; }

constexpr SquareSet stepsFrom(Square s, const std::array<std::array<int32_t, 2>, 8>& offsets) {
  SquareSet set = 0;
  for (const auto& [dRow, dFile] : offsets) {
    if (onBoard(rowOf(s) + dRow, fileOf(s) + dFile)) set |= bitOf((rowOf(s) + dRow) * 8 + fileOf(s) + dFile);
  }
  return set;
}

constexpr std::array<std::array<int32_t, 2>, 8> kKnightOffsets = {
    {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}}};
constexpr std::array<std::array<int32_t, 2>, 8> kKingOffsets = {
    {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};

// Ray directions as (row, file) steps. The first four run toward higher square indices.
enum Direction { kEast, kSouthWest, kSouth, kSouthEast, kWest, kNorthEast, kNorth, kNorthWest };
constexpr std::array<std::array<int32_t, 2>, 8> kDirections = {
    {{0, 1}, {1, -1}, {1, 0}, {1, 1}, {0, -1}, {-1, 1}, {-1, 0}, {-1, -1}}};

template <typename Fill>
constexpr std::array<SquareSet, 64> tableOf(Fill fill) {
  std::array<SquareSet, 64> table{};
  for (Square s = 0; s < 64; ++s) table[s] = fill(s);
  return table;
}

constexpr std::array<std::array<SquareSet, 64>, 8> buildRays() {
  std::array<std::array<SquareSet, 64>, 8> rays{};
  for (int32_t d = 0; d < 8; ++d) {
    for (Square s = 0; s < 64; ++s) {
      int32_t row = rowOf(s) + kDirections[d][0], file = fileOf(s) + kDirections[d][1];
      for (; onBoard(row, file); row += kDirections[d][0], file += kDirections[d][1])
        rays[d][s] |= bitOf(row * 8 + file);
    }
  }
  return rays;
}

inline constexpr auto kKnightSteps = tableOf([](Square s) { return stepsFrom(s, kKnightOffsets); });
inline constexpr auto kKingSteps = tableOf([](Square s) { return stepsFrom(s, kKingOffsets); });
// The two forward diagonals of a pawn: white toward row 0, black toward row 7.
inline constexpr auto kWhitePawnDiagonals = tableOf([](Square s) {
  return (fileOf(s) > 0 && s >= 9 ? bitOf(s - 9) : 0) | (fileOf(s) < 7 && s >= 7 ? bitOf(s - 7) : 0);
});
inline constexpr auto kBlackPawnDiagonals = tableOf([](Square s) {
  return (fileOf(s) > 0 && s + 7 < 64 ? bitOf(s + 7) : 0) | (fileOf(s) < 7 && s + 9 < 64 ? bitOf(s + 9) : 0);
});
inline constexpr auto kRays = buildRays();

// Every square on one of the four diagonal rays of s, and on one of the four straight rays.
inline constexpr auto kDiagonalLines = tableOf(
    [](Square s) { return kRays[kSouthWest][s] | kRays[kSouthEast][s] | kRays[kNorthEast][s] | kRays[kNorthWest][s]; });
inline constexpr auto kStraightLines =
    tableOf([](Square s) { return kRays[kEast][s] | kRays[kSouth][s] | kRays[kWest][s] | kRays[kNorth][s]; });

// For two squares on one row, file or diagonal: the squares strictly between them, and the whole line
// through them; empty for squares that share no line.
struct LineTables {
  std::array<std::array<SquareSet, 64>, 64> between{};
  std::array<std::array<SquareSet, 64>, 64> line{};
};

inline LineTables buildLineTables() {
  LineTables tables;
  for (Square a = 0; a < 64; ++a) {
    for (int32_t direction = 0; direction < 8; ++direction) {
      const SquareSet whole = kRays[direction][a] | kRays[(direction + 4) % 8][a] | bitOf(a);
      SquareSet passed = 0;
      for (SquareSet ray = kRays[direction][a]; ray != 0;) {
        // Outward from a: the lowest square first on rays toward higher squares, the highest on the others.
        const Square s = direction < 4 ? popLowest(ray) : 63 - std::countl_zero(ray);
        if (direction >= 4) ray &= ~bitOf(s);
        tables.between[a][s] = passed;
        tables.line[a][s] = whole;
        passed |= bitOf(s);
      }
    }
  }
  return tables;
}

inline const LineTables kLines = buildLineTables();

}  // namespace geometry

inline SquareSet pawnDiagonals(Side side, Square s) {
  return side == kWhite ? geometry::kWhitePawnDiagonals[s] : geometry::kBlackPawnDiagonals[s];
}

// The squares of one ray up to and including the first occupied one.
inline SquareSet rayAttacks(int32_t direction, Square s, SquareSet occupied) {
  SquareSet ray = geometry::kRays[direction][s];
  const SquareSet blockers = ray & occupied;
  if (blockers != 0) {
    const Square first = direction < 4 ? std::countr_zero(blockers) : 63 - std::countl_zero(blockers);
    ray ^= geometry::kRays[direction][first];
  }
  return ray;
}

inline SquareSet bishopAttacks(Square s, SquareSet occupied) {
  using namespace geometry;
  return rayAttacks(kSouthWest, s, occupied) | rayAttacks(kSouthEast, s, occupied) |
         rayAttacks(kNorthEast, s, occupied) | rayAttacks(kNorthWest, s, occupied);
}

inline SquareSet rookAttacks(Square s, SquareSet occupied) {
  using namespace geometry;
  return rayAttacks(kEast, s, occupied) | rayAttacks(kSouth, s, occupied) | rayAttacks(kWest, s, occupied) |
         rayAttacks(kNorth, s, occupied);
}

// The squares a piece of kind (kPawn..kKing) and side on s attacks with the squares of occupied taken:
// a pawn its two forward diagonals, whatever stands there; a king its steps, without castling. The one
// geometry of attack that move generation, legality and square control share; 0 for kind 0.
inline SquareSet attacksOf(int32_t kind, Side side, Square s, SquareSet occupied) {
  switch (kind) {
    case kPawn: return pawnDiagonals(side, s);
    case kKnight: return geometry::kKnightSteps[s];
    case kBishop: return bishopAttacks(s, occupied);
    case kRook: return rookAttacks(s, occupied);
    case kQueen: return bishopAttacks(s, occupied) | rookAttacks(s, occupied);
    case kKing: return geometry::kKingSteps[s];
    default: return 0;
  }
}

// The pieces of a board as masks, one per piece code, plus each side's and all occupied squares.
struct PieceMasks {
  std::array<SquareSet, 13> byCode{};
  std::array<SquareSet, 3> bySide{};  // indexed by sideIndexOf(side); entry 0 unused
  SquareSet occupied = 0;
};

// The side and occupied masks from the masks by code; the empty code's entry is cleared.
inline void completeMasks(PieceMasks& masks) {
  masks.byCode[kEmpty] = 0;
  SquareSet& white = masks.bySide[sideIndexOf(kWhite)];
  SquareSet& black = masks.bySide[sideIndexOf(kBlack)];
  white = masks.byCode[1] | masks.byCode[3] | masks.byCode[5] | masks.byCode[7] | masks.byCode[9] | masks.byCode[11];
  black = masks.byCode[2] | masks.byCode[4] | masks.byCode[6] | masks.byCode[8] | masks.byCode[10] | masks.byCode[12];
  masks.occupied = white | black;
}

inline PieceMasks piecesOf(const Board& board) {
  PieceMasks masks;
  for (Square s = 0; s < 64; ++s) masks.byCode[board[s]] |= bitOf(s);
  completeMasks(masks);
  return masks;
}

// Moves the mask bit of square s from its code on before to its code on after (a no-op when equal).
inline void updateSquare(PieceMasks& masks, const Board& before, const Board& after, Square s) {
  masks.byCode[before[s]] &= ~bitOf(s);
  masks.byCode[after[s]] |= bitOf(s);
}

// Turns the masks of before into those of after, where after is before with the move from-to played:
// only the two squares, the squares in front of and behind the target (an en passant victim) and, for
// a king's two-file move, the castling rook's squares can differ.
inline void updateMasksForMove(PieceMasks& masks, const Board& before, const Board& after, Square from, Square to) {
  updateSquare(masks, before, after, from);
  updateSquare(masks, before, after, to);
  if (to >= 8) updateSquare(masks, before, after, to - 8);
  if (to < 56) updateSquare(masks, before, after, to + 8);
  if (pieceKindOf(before[from]) == kKing && (fileOf(from) - fileOf(to) == 2 || fileOf(to) - fileOf(from) == 2)) {
    // The rook comes from the corner beyond the target and lands on the square the king passed.
    const Square corner = to < from ? to - 2 : to + 1;
    updateSquare(masks, before, after, corner);
    updateSquare(masks, before, after, (from + to) / 2);
  }
  completeMasks(masks);
}

inline SquareSet piecesOfKind(const PieceMasks& masks, Side side, int32_t kind) {
  return masks.byCode[pieceCodeOf(side, kind)];
}

inline SquareSet piecesOfSide(const PieceMasks& masks, Side side) { return masks.bySide[sideIndexOf(side)]; }

// True when a piece of side attacker reaches square s on the given occupancy; cheap tests first.
inline bool isAttacked(const PieceMasks& masks, Square s, Side attacker, SquareSet occupied) {
  if ((pawnDiagonals(otherSide(attacker), s) & piecesOfKind(masks, attacker, kPawn)) != 0) return true;
  if ((geometry::kKnightSteps[s] & piecesOfKind(masks, attacker, kKnight)) != 0) return true;
  if ((geometry::kKingSteps[s] & piecesOfKind(masks, attacker, kKing)) != 0) return true;
  const SquareSet queens = piecesOfKind(masks, attacker, kQueen);
  const SquareSet diagonal = piecesOfKind(masks, attacker, kBishop) | queens;
  if (diagonal != 0 && (bishopAttacks(s, occupied) & diagonal) != 0) return true;
  const SquareSet straight = piecesOfKind(masks, attacker, kRook) | queens;
  return straight != 0 && (rookAttacks(s, occupied) & straight) != 0;
}

// The squares from which a piece of side attacker reaches square s, on the given occupancy.
inline SquareSet attackersOf(const PieceMasks& masks, Square s, Side attacker, SquareSet occupied) {
  const SquareSet queens = piecesOfKind(masks, attacker, kQueen);
  // A pawn of the attacker reaches s from the squares that a defender's pawn on s would reach.
  return (pawnDiagonals(otherSide(attacker), s) & piecesOfKind(masks, attacker, kPawn)) |
         (geometry::kKnightSteps[s] & piecesOfKind(masks, attacker, kKnight)) |
         (geometry::kKingSteps[s] & piecesOfKind(masks, attacker, kKing)) |
         (bishopAttacks(s, occupied) & (piecesOfKind(masks, attacker, kBishop) | queens)) |
         (rookAttacks(s, occupied) & (piecesOfKind(masks, attacker, kRook) | queens));
}
