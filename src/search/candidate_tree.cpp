// Fills the candidate tree: candidate positions with their threat scan, legal replies, reply positions.
#include "search/candidate_tree.h"

#include <algorithm>
#include <cstdlib>

#include "rules/legality.h"
#include "rules/move_generator.h"

namespace {

// The opponent's replies: king steps and castling, but never en passant (the tree keeps no such state).
constexpr GeneratorOptions kReplyMoves{true, true, false, false};

struct CastlingRook {
  Square kingTo, rookFrom, rookTo;
  PieceCode rook;
};
constexpr CastlingRook kCastlingRooks[4] = {
    {2, 0, 3, kBlackRook}, {6, 7, 5, kBlackRook}, {58, 56, 59, kWhiteRook}, {62, 63, 61, kWhiteRook}};

struct CornerRight {
  Square corner;
  int32_t right;
};
constexpr CornerRight kCorners[4] = {
    {0, kBlackQueenSide}, {7, kBlackKingSide}, {56, kWhiteQueenSide}, {63, kWhiteKingSide}};

int32_t fileDistanceOf(Square from, Square to) { return std::abs(fileOf(from) - fileOf(to)); }

// A pawn arriving on the last row is a queen of its colour before it moves.
void promoteOnArrival(Board& after, Square from, Square to) {
  if (rowOf(to) == 0) after[from] = kWhiteQueen;
  if (rowOf(to) == 7) after[from] = kBlackQueen;
}

// A king's two-file move castles: the rook is placed by the king's target alone.
void moveCastlingRook(Board& after, Square kingTo) {
  for (const CastlingRook& castling : kCastlingRooks) {
    if (castling.kingTo != kingTo) continue;
    after[castling.rookFrom] = kEmpty;
    after[castling.rookTo] = castling.rook;
  }
}

// Plays a candidate of mover on a copy of before. Unlike the game's applyMove it records no en passant
// file and no capture, and a move landing on a corner leaves that corner's right as it was.
void playCandidate(const Board& before, Side mover, Square from, Square to, Board& after, CastlingFlags& rights) {
  after = before;
  const PieceCode moving = before[from];
  const int32_t kind = pieceKindOf(moving);
  if (kind == kPawn) {
    promoteOnArrival(after, from, to);
    // Sideways onto an empty square is en passant: the passed pawn stands behind the target.
    if (fileDistanceOf(from, to) == 1 && before[to] == kEmpty) after[mover == kWhite ? to + 8 : to - 8] = kEmpty;
  }
  if (kind == kKing && fileDistanceOf(from, to) == 2) moveCastlingRook(after, to);
  if (moving == kBlackKing) rights[kBlackQueenSide] = rights[kBlackKingSide] = 0;
  if (moving == kWhiteKing) rights[kWhiteQueenSide] = rights[kWhiteKingSide] = 0;
  if (kind == kRook) {
    for (const CornerRight& corner : kCorners) {
      if (from == corner.corner) rights[corner.right] = 0;
    }
  }
  after[to] = after[from];
  after[from] = kEmpty;
}

// Plays a reply on a copy of before: promotion, the castling rook, the move; no rights are kept.
void playReply(const Board& before, Square from, Square to, Board& after) {
  after = before;
  const int32_t kind = pieceKindOf(before[from]);
  if (kind == kPawn) promoteOnArrival(after, from, to);
  if (kind == kKing && fileDistanceOf(from, to) == 2) moveCastlingRook(after, to);
  after[to] = after[from];
  after[from] = kEmpty;
}

}  // namespace

void expandCandidates(const Board& board, const CastlingFlags& castlingRights, int32_t sideToMove,
                      std::string_view legalMoves, CandidateTree& tree) {
  const Side mover = sideOfMover(sideToMove);
  const int32_t opponentToMove = 1 - sideToMove;
  for (int32_t i = 1; i <= tree.candidateCount; ++i) {
    const std::string_view move = moveAt(legalMoves, i);
    tree.candidateCastlingRights[i] = castlingRights;
    playCandidate(board, mover, moveFrom(move), moveTo(move), tree.candidateBoard[i], tree.candidateCastlingRights[i]);
    // The mover's pieces scanned with the opponent to move: check given, and the opponent's barred castlings.
    const ThreatScanResult threats = threatScan(tree.candidateBoard[i], opponentToMove);
    tree.candidateGivesCheck[i] = threats.inCheck;
    tree.candidateOpponentCastleOk[i] = threats.castleOk;
  }
}

void generateReplies(const CastlingFlags& castlingRights, int32_t sideToMove, CandidateTree& tree) {
  const Side opponent = otherSide(sideOfMover(sideToMove));
  MoveBuffer pseudoLegal;
  for (int32_t i = 1; i <= tree.candidateCount; ++i) {
    const Board& board = tree.candidateBoard[i];
    const PieceMasks masks = piecesOf(board);
    // Castling from the game's rights: the opponent's entries differ from the candidate's only where the
    // corner has lost its rook, and then no castling is possible either way.
    const SpecialMoveContext context{{}, 0, castlingRights, tree.candidateOpponentCastleOk[i]};
    collectMoves(board, masks, opponent, kReplyMoves, context, pseudoLegal);
    MoveList& replies = tree.candidateReplies[i];
    for (int32_t k = 0; k < pseudoLegal.count; ++k) {
      const Square from = bufferedFrom(pseudoLegal.moves[k]), to = bufferedTo(pseudoLegal.moves[k]);
      if (!leavesKingCapturable(board, masks, opponent, from, to)) appendMove(replies, from, to);
    }
  }
}

void expandReplies(int32_t sideToMove, CandidateTree& tree) {
  const Side opponent = otherSide(sideOfMover(sideToMove));
  tree.maxReplies = 0;
  for (int32_t i = 1; i <= tree.candidateCount; ++i) tree.maxReplies = std::max(tree.maxReplies, replyCountOf(tree, i));
  const size_t cells = static_cast<size_t>(tree.candidateCount) * static_cast<size_t>(tree.maxReplies);
  tree.replyBoard.assign(cells, Board{});
  tree.replyGivesCheck.assign(cells, 0);
  for (int32_t i = 1; i <= tree.candidateCount; ++i) {
    const std::string_view replies = tree.candidateReplies[i];
    for (int32_t j = 1; j <= moveCount(replies); ++j) {
      const std::string_view reply = moveAt(replies, j);
      const size_t cell = replyIndexOf(tree, i, j);
      playReply(tree.candidateBoard[i], moveFrom(reply), moveTo(reply), tree.replyBoard[cell]);
      // Legal play never puts the kings side by side, so the king's steps can be part of the scan.
      tree.replyGivesCheck[cell] = canReachKing(tree.replyBoard[cell], opponent) ? 1 : 0;
    }
  }
}

void buildCandidateTree(const Board& board, const CastlingFlags& castlingRights, int32_t sideToMove,
                        std::string_view legalMoves, CandidateTree& tree) {
  const int32_t n = moveCount(legalMoves);
  const size_t rows = static_cast<size_t>(n) + 1;
  tree.candidateCount = n;
  tree.candidateBoard.assign(rows, Board{});
  tree.candidateGivesCheck.assign(rows, 0);
  tree.candidateCastlingRights.assign(rows, CastlingFlags{});
  tree.candidateOpponentCastleOk.assign(rows, CastlingFlags{});
  expandCandidates(board, castlingRights, sideToMove, legalMoves, tree);
  tree.candidateReplies.resize(rows);
  for (MoveList& replies : tree.candidateReplies) replies.clear();
  generateReplies(castlingRights, sideToMove, tree);
  expandReplies(sideToMove, tree);
}

void releaseCandidateTree(CandidateTree& tree) {
  tree.candidateCount = 0;
  tree.maxReplies = 0;
  tree.candidateBoard.clear();
  tree.candidateGivesCheck.clear();
  tree.candidateCastlingRights.clear();
  tree.candidateOpponentCastleOk.clear();
  tree.candidateReplies.clear();
  tree.replyBoard.clear();
  tree.replyGivesCheck.clear();
}
