// The FEN reader, and how a game set up from a position differs from one played from the start.
#include "rules/fen.h"

#include <gtest/gtest.h>

#include <string>

#include "choice/features.h"
#include "choice/follow_ups.h"
#include "choice/selection.h"
#include "game/game_driver.h"
#include "search/candidate_tree.h"
#include "support/positions.h"

namespace {

constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

TEST(Fen, StartPositionMatchesNewGame) {
  FenPosition position;
  ASSERT_EQ(parseFen(kStartFen, position), "");
  const GameContext game = newGameContext();
  EXPECT_EQ(position.board, game.board);
  EXPECT_EQ(position.sideToMove, kWhite);
  EXPECT_EQ(position.castlingRights, (CastlingFlags{1, 1, 1, 1}));
  EXPECT_EQ(position.enPassantFile, 0);
  EXPECT_EQ(position.plyCount, 0);
}

struct GoodFen {
  const char* fen;
  Side sideToMove;
  CastlingFlags rights;  // a8, h8, a1, h1
  int32_t enPassantFile;
  const char* lastMove;
  int32_t plyCount;
};

TEST(Fen, GoodPositions) {
  const GoodFen cases[] = {
      // After 1. e4: black to move, the en passant square behind the pawn.
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", kBlack, {1, 1, 1, 1}, 5, "e2e4", 1},
      // After 1. e4 d5 2. e5 f5: white to move, f6 passed by black's f7f5.
      {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", kWhite, {1, 1, 1, 1}, 6, "f7f5", 4},
      // Rights in another order, some missing, repeated spaces, a large move number.
      {"r3k2r/8/8/8/8/8/8/R3K2R  b  qK  -  12  40", kBlack, {1, 0, 0, 1}, 0, "", 79},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", kWhite, {0, 0, 0, 0}, 0, "", 0},
      // White to move in check is fine; only the side that just moved may not be.
      {"4k3/8/8/8/8/8/8/r3K3 w - - 0 100000", kWhite, {0, 0, 0, 0}, 0, "", 199998},
      // Move 0, as some programs write it, is move 1.
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 0", kWhite, {0, 0, 0, 0}, 0, "", 0},
      {"4k3/8/8/8/8/8/8/4K3 b - - 0 0", kBlack, {0, 0, 0, 0}, 0, "", 1},
  };
  for (const GoodFen& c : cases) {
    SCOPED_TRACE(c.fen);
    FenPosition position;
    ASSERT_EQ(parseFen(c.fen, position), "");
    EXPECT_EQ(position.sideToMove, c.sideToMove);
    EXPECT_EQ(position.castlingRights, c.rights);
    EXPECT_EQ(position.enPassantFile, c.enPassantFile);
    EXPECT_EQ(position.lastMove, c.lastMove);
    EXPECT_EQ(position.plyCount, c.plyCount);
  }
}

TEST(Fen, PlacementIsReadFromRankEight) {
  FenPosition position;
  ASSERT_EQ(parseFen("k7/8/8/8/8/8/1P6/6NK w - - 0 1", position), "");
  EXPECT_EQ(position.board[squareIndexOf("a8")], kBlackKing);
  EXPECT_EQ(position.board[squareIndexOf("b2")], kWhitePawn);
  EXPECT_EQ(position.board[squareIndexOf("g1")], kWhiteKnight);
  EXPECT_EQ(position.board[squareIndexOf("h1")], kWhiteKing);
  int32_t pieces = 0;
  for (const PieceCode piece : position.board) pieces += piece != kEmpty ? 1 : 0;
  EXPECT_EQ(pieces, 4);
}

struct BadFen {
  const char* fen;
  const char* messagePart;
};

TEST(Fen, BadPositionsAreRejectedWithTheReason) {
  const BadFen cases[] = {
      {"", "6 fields"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0", "this one has 5"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 extra", "this one has 7"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1", "unknown character \"X\""},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN\x01 w KQkq - 0 1", "character \"\\x01\""},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBN w KQkq - 0 1", "rank 1 has 7 squares"},
      {"rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "rank 7 has more than 8"},
      {"rnbqkbnr/pppppppp/44/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", ""},  // digits in a row are read as their sum
      {"rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "unknown character \"9\""},
      {"rnbqkbnr/pppppppp/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "7 ranks"},
      {"rnbqkbnr/pppppppp/8/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "more than 8 ranks"},
      {"rnbq1bnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQ - 0 1", "black has 0 kings"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKKNR w kq - 0 1", "white has 2 kings"},
      {"P3k3/8/8/8/8/8/8/4K3 w - - 0 1", "pawn stands on a8"},
      {"4k3/8/8/8/8/8/8/p3K3 w - - 0 1", "pawn stands on a1"},
      {"4k3/8/8/8/8/8/8/4K3 x - - 0 1", "not w or b"},
      {"4k3/8/8/8/8/8/8/4K3 \x1b[2J - - 0 1", "side to move \"\\x1b[2J\" is not"},
      {"4k3/8/8/8/8/8/8/4RK2 w - - 0 1", "black is in check with white to move"},
      {"4k3/8/8/8/8/8/3p4/4K3 b - - 0 1", "white is in check with black to move"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkqX - 0 1", "unknown character \"X\""},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KK - 0 1", "castling right K is given twice"},
      {"r3k2r/8/8/8/8/8/8/R3K1R1 w KK - 0 1", "castling right K is given twice"},  // even when dropped
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq", "this one has 3"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e4 0 1", "must be on rank 3"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e3 0 1", "must be on rank 6"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq d3 0 1", "was not just passed"},
      {"rnbqkbnr/pppppppp/8/8/8/4P3/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", "was not just passed"},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPPPPPP/RNBQKBN1 b Qkq e3 0 1", "was not just passed"},  // e2 not empty
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e9 0 1", "is not - or a square"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - -1 1", "halfmove clock"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 100001 1", "halfmove clock"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 00", "full-move number \"00\""},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 100001", "full-move number"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 99999999999999999999", "full-move number"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1x", "full-move number"},
  };
  for (const BadFen& c : cases) {
    SCOPED_TRACE(c.fen);
    FenPosition position;
    const std::string error = parseFen(c.fen, position);
    if (std::string(c.messagePart).empty()) {
      EXPECT_EQ(error, "");
    } else {
      EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    }
  }
}

TEST(Fen, RightsThePiecesCannotHaveAreDroppedAndNamed) {
  struct Case {
    const char* fen;
    CastlingFlags rights;  // a8, h8, a1, h1
    const char* dropped;
  };
  const Case cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {1, 1, 1, 1}, ""},
      {"r3k2r/8/8/8/8/8/8/R3K1R1 w KQ - 0 1",
       {0, 0, 1, 0},
       "castling right K dropped: it needs the white king on e1 and its rook on h1"},
      {"1r2k2r/8/8/8/8/8/8/R2K3R w KQkq - 0 1",
       {0, 1, 0, 0},
       "castling right K dropped: it needs the white king on e1 and its rook on h1; castling right Q dropped: it "
       "needs the white king on e1 and its rook on a1; castling right q dropped: it needs the black king on e8 and "
       "its rook on a8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    FenPosition position;
    ASSERT_EQ(parseFen(c.fen, position), "");
    EXPECT_EQ(position.castlingRights, c.rights);
    EXPECT_EQ(position.droppedCastling, c.dropped);
  }
}

TEST(Fen, FourFieldsAreAGameStart) {
  FenPosition four, six;
  ASSERT_EQ(parseFen("r3k2r/8/8/8/8/8/8/R3K2R b Kq -", four), "");
  ASSERT_EQ(parseFen("r3k2r/8/8/8/8/8/8/R3K2R b Kq - 0 1", six), "");
  EXPECT_EQ(four.board, six.board);
  EXPECT_EQ(four.castlingRights, six.castlingRights);
  EXPECT_EQ(four.plyCount, 1);
  EXPECT_EQ(four.sideToMove, kBlack);
  ASSERT_EQ(parseFen("rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6", four), "");
  EXPECT_EQ(four.enPassantFile, 4);
  EXPECT_EQ(four.plyCount, 0);
}

// A game set up from a FEN and its turn started.
GameContext gameFrom(const char* fen) {
  FenPosition position;
  EXPECT_EQ(parseFen(fen, position), "");
  GameContext ctx = newGameContext();
  startGameFromPosition(ctx, position);
  beginTurn(ctx);
  return ctx;
}

void play(GameContext& ctx, std::string_view move) {
  ASSERT_TRUE(playTurnMove(ctx, move)) << move;
  beginTurn(ctx);
}

// The computer's choice without the opening book.
MoveText selectionOf(GameContext ctx) {
  ctx.rootMoves = ctx.legalMoves;
  buildCandidateTree(ctx.board, ctx.castlingRights, ctx.sideToMove, ctx.legalMoves, ctx.analysis.tree);
  expandFollowUps(ctx);
  scoreCandidates(ctx);
  selectMove(ctx);
  return ctx.chosenMove;
}

TEST(FenGame, EnPassantFromTheFenIsOffered) {
  const GameContext ctx = gameFrom("rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3");
  EXPECT_NE(ctx.legalMoves.find("e5f6"), std::string::npos);
  EXPECT_EQ(ctx.legalMoves.find("e5d6"), std::string::npos);  // d5 was not the last move
}

TEST(FenGame, TheBookIsNotConsulted) {
  // The start position from a FEN, and the book's position after 1. e4 e5: the book would play e2e4
  // and g1f3, the set-up game plays the selection's own move.
  const char* fens[] = {kStartFen, "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2"};
  for (const char* fen : fens) {
    SCOPED_TRACE(fen);
    GameContext ctx = gameFrom(fen);
    const MoveText selection = selectionOf(ctx);
    analyseTurn(ctx);
    EXPECT_EQ(ctx.chosenMove, selection);
  }
  GameContext start = gameFrom(kStartFen);
  analyseTurn(start);
  EXPECT_NE(start.chosenMove, "e2e4");  // which the book plays in a new game
}

TEST(FenGame, MoveReversalNeedsMovesPlayedSinceTheFen) {
  // A high move number: the mover's previous move is not known until two moves have been played.
  GameContext ctx = gameFrom("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 40");
  const auto reversalOf = [](GameContext& game, std::string_view move) {
    analyseTurn(game);
    const int32_t i = static_cast<int32_t>(game.rootMoves.find(move) / kMoveTextLength) + 1;
    const float slot = slotOf(computeFeatures(game, i), kMoveReversalSlot);
    releaseTurnAnalysis(game);
    return slot;
  };
  for (int32_t i = 1; i <= moveCount(ctx.legalMoves); ++i) {
    EXPECT_EQ(reversalOf(ctx, moveAt(ctx.legalMoves, i)), 0);
  }
  play(ctx, "g1f3");
  play(ctx, "g8f6");
  EXPECT_EQ(reversalOf(ctx, "f3g1"), -1);
}

TEST(FenGame, FuzzerFindingsArePlayable) {
  // Inputs that once broke the analysis (the move-reversal slot read before an empty history).
  const char* fens[] = {"r3k2r/8/8/8/8/8/8/R3K2R b qK - 12 40"};
  for (const char* fen : fens) {
    SCOPED_TRACE(fen);
    GameContext ctx = gameFrom(fen);
    analyseTurn(ctx);
    EXPECT_TRUE(listContains(ctx.rootMoves, ctx.chosenMove)) << ctx.chosenMove;
    releaseTurnAnalysis(ctx);
  }
}

TEST(FenGame, RepetitionCountsFromTheFenPosition) {
  GameContext ctx = gameFrom("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 30");
  for (int32_t round = 1; round <= 3; ++round) {
    for (const char* move : {"g1f3", "g8f6", "f3g1", "f6g8"}) {
      EXPECT_EQ(ctx.repetitionDraw, 0) << "round " << round << " before " << move;
      play(ctx, move);
    }
  }
  EXPECT_EQ(ctx.repetitionDraw, 1);  // the fourth occurrence, after twelve half-moves
  EXPECT_EQ(statusOf(ctx), GameStatus::draw);
  EXPECT_EQ(ctx.plyCount, 58 + 12);
}

}  // namespace
