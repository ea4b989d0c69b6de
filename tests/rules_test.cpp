// The rules' edge cases: generation order, check and legality, castling, en passant, repetition,
// the control map and perft.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_driver.h"
#include "rules/fen.h"
#include "rules/legality.h"
#include "rules/move_generator.h"
#include "rules/perft.h"
#include "rules/position_history.h"
#include "rules/square_control.h"
#include "support/positions.h"
#include "support/reference_rules.h"

namespace {

TurnRules rulesOf(const Board& board, Side sideToMove, CastlingFlags rights = {0, 0, 0, 0}, int32_t enPassantFile = 0,
                  std::string_view lastMove = "") {
  TurnRules rules;
  runTurnPipeline(board, sideToMove, rights, enPassantFile, lastMove, rules);
  return rules;
}

bool contains(const MoveList& list, std::string_view move) { return listContains(list, move); }

// The whole text is compared because order is part of the result. Squares are scanned from a8 (0)
// to h1 (63), and so are the targets of a piece: a2a4 (32) precedes a2a3 (40) for white, while
// black's a7a6 (16) precedes a7a5 (24).
TEST(Generator, InitialPositionOrder) {
  EXPECT_EQ(generateMoves(kInitialBoard, kWhite, kTurnMoves),
            "a2a4a2a3b2b4b2b3c2c4c2c3d2d4d2d3e2e4e2e3f2f4f2f3g2g4g2g3h2h4h2h3b1a3b1c3g1f3g1h3");
  const MoveList black = generateMoves(kInitialBoard, kBlack, kTurnMoves);
  // Four characters a move, so 32 characters are the first eight moves: four by the knights on row
  // 0, then the pawns of a7 and b7.
  EXPECT_EQ(black.substr(0, 32), "b8a6b8c6g8f6g8h6a7a6a7a5b7b6b7b5");
  EXPECT_EQ(black.substr(black.size() - 8), "h7h6h7h5");
  EXPECT_EQ(moveCount(black), 20);
}

// The boards carry no kings, which works because the generator lists moves without asking whether
// they leave a king attacked. Both move texts may hold several moves of four characters joined
// together.
TEST(Generator, PiecesByShape) {
  struct Case {
    const char* name;
    Board board;
    Side side;
    const char* present;  // moves that must be listed
    const char* absent;   // moves that must not
  };
  const Case cases[] = {
      {"blocked pawn has no advance", boardWith({{"e2", kWhitePawn}, {"e3", kBlackKnight}}), kWhite, "", "e2e3e2e4"},
      {"bishop a8 reaches h1", boardWith({{"a8", kWhiteBishop}}), kWhite, "a8h1", ""},
      {"bishop h1 reaches a8", boardWith({{"h1", kWhiteBishop}}), kWhite, "h1a8", ""},
      {"queen along the first row", boardWith({{"a1", kWhiteQueen}, {"h1", kBlackRook}}), kWhite, "a1h1", ""},
      {"queen blocked on the row", boardWith({{"a1", kWhiteQueen}, {"h1", kBlackRook}, {"d1", kBlackPawn}}), kWhite,
       "a1d1", "a1e1a1h1"},
      {"rook down an empty file", boardWith({{"a8", kBlackRook}}), kBlack, "a8a1", ""},
      {"rook down a blocked file", boardWith({{"a8", kBlackRook}, {"a4", kBlackPawn}}), kBlack, "a8a5", "a8a4a8a1"},
      {"pawn never captures ahead", boardWith({{"d4", kWhitePawn}, {"d5", kBlackPawn}, {"e5", kBlackPawn}}), kWhite,
       "d4e5", "d4d5"},
      {"knight jumps from the corner", boardWith({{"a1", kWhiteKnight}}), kWhite, "a1b3a1c2", "a1b2"},
  };
  for (const Case& c : cases) {
    const MoveList list = generateMoves(c.board, c.side, kTurnMoves);
    // Adding 4 on the left side, instead of subtracting it from the unsigned size, keeps an empty
    // text from wrapping round; it simply runs no pass.
    for (size_t i = 0; i + 4 <= std::string(c.present).size(); i += 4)
      EXPECT_TRUE(contains(list, std::string(c.present).substr(i, 4))) << c.name;
    for (size_t i = 0; i + 4 <= std::string(c.absent).size(); i += 4)
      EXPECT_FALSE(contains(list, std::string(c.absent).substr(i, 4))) << c.name;
  }
}

// All rights and flags are set and f1 and g1 are empty, so castling would be available. Testing
// the start square of each move shows that it goes out together with the king's ordinary steps.
TEST(Generator, LeavesTheKingOutWhenAsked) {
  const Board board = boardWith({{"e1", kWhiteKing}, {"h1", kWhiteRook}, {"e8", kBlackKing}, {"b5", kWhiteBishop}});
  const SpecialMoveContext context{"", 0, {1, 1, 1, 1}, {1, 1, 1, 1}};
  const MoveList noKing = generateMoves(board, kWhite, GeneratorOptions{false, true, true}, context);
  for (int32_t k = 1; k <= moveCount(noKing); ++k) EXPECT_NE(moveAt(noKing, k).substr(0, 2), "e1");
}

TEST(Legality, MateStalemateAndCheck) {
  GameContext mate = contextAfter({"f2f3", "e7e5", "g2g4", "d8h4"});
  beginTurn(mate);
  EXPECT_EQ(mate.inCheck, 1);
  EXPECT_EQ(mate.legalMoves, "");

  const TurnRules stalemate = rulesOf(boardWith({{"h8", kBlackKing}, {"g6", kWhiteQueen}, {"f7", kWhiteKing}}), kBlack);
  EXPECT_EQ(stalemate.inCheck, 0);
  EXPECT_EQ(stalemate.legalMoves, "");

  GameContext start = newGameContext();
  beginTurn(start);
  EXPECT_EQ(start.inCheck, 0);
  EXPECT_EQ(start.castleOk, (CastlingFlags{1, 1, 1, 1}));
  EXPECT_EQ(moveCount(start.legalMoves), 20);
}

TEST(Legality, EnPassantThatExposesTheKingIsDropped) {
  const Board pinned =
      boardWith({{"a5", kWhiteKing}, {"b5", kWhitePawn}, {"c5", kBlackPawn}, {"h5", kBlackRook}, {"e8", kBlackKing}});
  const SpecialMoveContext context{"c7c5", 3, {0, 0, 0, 0}, {1, 1, 1, 1}};
  EXPECT_TRUE(contains(generateMoves(pinned, kWhite, kTurnMoves, context), "b5c6"));
  EXPECT_FALSE(contains(rulesOf(pinned, kWhite, {0, 0, 0, 0}, 3, "c7c5").legalMoves, "b5c6"));
  Board free = pinned;
  free[squareIndexOf("h5")] = kEmpty;
  EXPECT_TRUE(contains(rulesOf(free, kWhite, {0, 0, 0, 0}, 3, "c7c5").legalMoves, "b5c6"));
}

TEST(Legality, KingsNeverStandSideBySide) {
  const TurnRules rules = rulesOf(boardWith({{"e4", kWhiteKing}, {"e6", kBlackKing}}), kWhite);
  for (const char* move : {"e4d5", "e4e5", "e4f5"}) EXPECT_FALSE(contains(rules.legalMoves, move)) << move;
  EXPECT_TRUE(contains(rules.legalMoves, "e4d4"));
}

// White king e1 with both rooks at home and black's king on e8, plus one black piece.
Board castlingBoard(std::string_view extraSquare, PieceCode extra) {
  Board board = boardWith({{"e1", kWhiteKing}, {"a1", kWhiteRook}, {"h1", kWhiteRook}, {"e8", kBlackKing}});
  // With an empty square name the piece code is ignored and the plain board comes back.
  if (!extraSquare.empty()) board[squareIndexOf(extraSquare)] = extra;
  return board;
}

TEST(Castling, SafetyZones) {
  struct Case {
    const char* name;
    const char* square;
    PieceCode piece;
    bool queenSide, kingSide;
  };
  const Case cases[] = {
      {"nothing attacks", "", kEmpty, true, true},
      // A pawn guards its diagonals even when they are empty: no castling across d1 or f1.
      {"pawn on e2 guards d1 and f1", "e2", kBlackPawn, false, false},
      {"knight on a3 reaches b1", "a3", kBlackKnight, false, true},
      {"bishop on c6 reaches the rook on h1", "c6", kBlackBishop, true, false},
      {"rook on e5 gives check", "e5", kBlackRook, false, false},
      {"knight on g1 stands in the way", "g1", kBlackKnight, true, false},
  };
  for (const Case& c : cases) {
    const TurnRules rules = rulesOf(castlingBoard(c.square, c.piece), kWhite, {1, 1, 1, 1});
    EXPECT_EQ(contains(rules.legalMoves, "e1c1"), c.queenSide) << c.name;
    EXPECT_EQ(contains(rules.legalMoves, "e1g1"), c.kingSide) << c.name;
  }
  const TurnRules pawn = rulesOf(castlingBoard("e2", kBlackPawn), kWhite, {1, 1, 1, 1});
  EXPECT_FALSE(contains(pawn.legalMoves, "e1d1"));
  EXPECT_FALSE(contains(pawn.legalMoves, "e1f1"));
}

TEST(Castling, ListedAtItsTargetsPlaceAndOnlyWithRookAndRight) {
  const TurnRules rules = rulesOf(castlingBoard("", kEmpty), kWhite, {1, 1, 1, 1});
  const size_t step = rules.legalMoves.find("e1f1");
  ASSERT_NE(step, std::string::npos);
  EXPECT_EQ(rules.legalMoves.substr(step, 8), "e1f1e1g1");

  Board noRook = castlingBoard("", kEmpty);
  noRook[squareIndexOf("h1")] = kEmpty;
  EXPECT_FALSE(contains(rulesOf(noRook, kWhite, {1, 1, 1, 1}).legalMoves, "e1g1"));
  EXPECT_FALSE(contains(rulesOf(castlingBoard("", kEmpty), kWhite, {1, 1, 1, 0}).legalMoves, "e1g1"));

  const Board black = boardWith({{"e8", kBlackKing}, {"a8", kBlackRook}, {"h8", kBlackRook}, {"e1", kWhiteKing}});
  const TurnRules blackRules = rulesOf(black, kBlack, {1, 1, 0, 0});
  EXPECT_TRUE(contains(blackRules.legalMoves, "e8c8"));
  EXPECT_TRUE(contains(blackRules.legalMoves, "e8g8"));
}

TEST(Castling, LostForGoodAfterTheKingMoves) {
  // At the end f1 and g1 are empty, the rook is on h1 and the pawn on f2 blocks the bishop on c5.
  // Only the lost right can keep e1g1 out of the list.
  GameContext ctx = contextAfter({"e2e4", "e7e5", "g1f3", "b8c6", "f1c4", "g8f6", "e1e2", "f8c5", "e2e1", "d7d6"});
  beginTurn(ctx);
  EXPECT_FALSE(contains(ctx.legalMoves, "e1g1"));
  EXPECT_EQ(ctx.castlingRights, (CastlingFlags{1, 1, 0, 0}));
}

TEST(Castling, NotWithARookThatReplacedOneCapturedOnTheCorner) {
  // Black's bishop takes the rook on h1, the other white rook takes back there.
  Board board = boardWith({{"e1", kWhiteKing},
                           {"h1", kWhiteRook},
                           {"h4", kWhiteRook},
                           {"e8", kBlackKing},
                           {"c6", kBlackBishop},
                           {"a7", kBlackPawn}});
  GameContext ctx = contextWith(board, kBlack, {0, 0, 0, 1});
  for (const char* move : {"c6h1", "h4h1", "a7a6"}) {
    beginTurn(ctx);
    ASSERT_TRUE(playTurnMove(ctx, move)) << move;
  }
  beginTurn(ctx);
  EXPECT_EQ(ctx.board[squareIndexOf("h1")], kWhiteRook);
  EXPECT_FALSE(contains(ctx.legalMoves, "e1g1"));
}

TEST(EnPassant, OnlyRightAfterTheDoubleStep) {
  GameContext ctx = contextAfter({"e2e4", "a7a6", "e4e5", "d7d5"});
  beginTurn(ctx);
  // The en passant capture does not follow the usual order of targets: d6 is 19 and e6 is 20, yet
  // e5d6 comes second.
  const std::string expected = "e5e6e5d6";  // after e5's ordinary move
  EXPECT_NE(ctx.legalMoves.find(expected), std::string::npos);
  // One move by each side has passed since d7d5, so the chance is gone although both pawns still
  // stand side by side.
  GameContext later = contextAfter({"e2e4", "a7a6", "e4e5", "d7d5", "g1f3", "h7h6"});
  beginTurn(later);
  EXPECT_FALSE(contains(later.legalMoves, "e5d6"));
  // Here black's pawn reaches d5 in two single steps. The pawns stand just as in the first case,
  // so the decision must come from the last move and not from the board.
  GameContext single = contextAfter({"e2e4", "d7d6", "e4e5", "a7a6", "a2a3", "d6d5"});
  beginTurn(single);
  EXPECT_FALSE(contains(single.legalMoves, "e5d6"));
}

TEST(Repetition, InitialRecord) {
  GameContext ctx = newGameContext();
  recordPosition(ctx);
  std::string expected;
  for (const PieceCode code : kInitialBoard) expected += static_cast<char>(code);
  // A record is 70 bytes: 64 squares, the side to move, the en passant file and four rights. The
  // braces build the text from single characters, so its zero bytes are kept; a string literal
  // would end at the first of them.
  expected += std::string{0, 0, 1, 1, 1, 1};
  EXPECT_EQ(ctx.positionHistory, expected);

  GameContext after = contextAfter({"e2e4"});
  recordPosition(after);
  // The second record starts at 70 and its byte 65 is the en passant file: 5 for the e file. It is
  // recorded even though no black pawn could capture there.
  EXPECT_EQ(after.positionHistory[70 + 65], 5);
}

// The start position stands before plies 0, 4, 8 and 12. The third time, at ply 8, must not yet be
// a draw; the fourth is. Knight moves leave the rights and the en passant file alone, so the
// records match exactly.
TEST(Repetition, DrawOnTheFourthOccurrence) {
  GameContext ctx = newGameContext();
  const char* roundTrip[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  for (int32_t ply = 0; ply < 12; ++ply) {
    beginTurn(ctx);
    EXPECT_EQ(ctx.repetitionDraw, 0) << "ply " << ply;
    ASSERT_TRUE(playTurnMove(ctx, roundTrip[ply % 4]));
  }
  beginTurn(ctx);
  EXPECT_EQ(ctx.repetitionDraw, 1);
  EXPECT_EQ(statusOf(ctx), GameStatus::draw);
}

TEST(Repetition, RecordsDifferInRightsAndEnPassantFile) {
  std::string history;
  appendPositionRecord(history, kInitialBoard, kWhite, 0, {1, 1, 1, 0});
  appendPositionRecord(history, kInitialBoard, kWhite, 3, {1, 1, 1, 1});
  for (int32_t i = 0; i < 3; ++i) appendPositionRecord(history, kInitialBoard, kWhite, 0, {1, 1, 1, 1});
  EXPECT_EQ(repetitionDrawOf(history, 4), 0) << "only two earlier records are the same position";
  appendPositionRecord(history, kInitialBoard, kWhite, 0, {1, 1, 1, 1});
  EXPECT_EQ(repetitionDrawOf(history, 5), 1) << "three earlier records are the same position";
}

// A square's value is the number of white pieces that attack or guard it minus the number of black
// ones. On d2 the knight b1, bishop c1, queen d1 and king e1 give 4; c3 gets 3 from the pawns b2
// and d2 and the knight b1. The corners get 0 because nothing guards the rooks, and black's half
// mirrors white's with the sign turned.
TEST(SquareControl, InitialPosition) {
  std::array<int32_t, 64> control{};
  buildSquareControl(kInitialBoard, control);
  const std::array<int32_t, 8> rank1 = {0, 1, 1, 1, 1, 1, 1, 0};
  const std::array<int32_t, 8> rank2 = {1, 1, 1, 4, 4, 1, 1, 1};
  const std::array<int32_t, 8> rank3 = {2, 2, 3, 2, 2, 3, 2, 2};
  for (int32_t file = 0; file < 8; ++file) {
    EXPECT_EQ(control[56 + file], rank1[file]);
    EXPECT_EQ(control[48 + file], rank2[file]);
    EXPECT_EQ(control[40 + file], rank3[file]);
    EXPECT_EQ(control[32 + file], 0);
    EXPECT_EQ(control[24 + file], 0);
    EXPECT_EQ(control[16 + file], -rank3[file]);
    EXPECT_EQ(control[8 + file], -rank2[file]);
    EXPECT_EQ(control[file], -rank1[file]);
  }
}

TEST(SquareControl, RooksFacingAndPawnDiagonals) {
  std::array<int32_t, 64> control{};
  buildSquareControl(boardWith({{"a1", kWhiteRook}, {"a8", kBlackRook}}), control);
  // Each rook covers the file up to and including the other, so the squares between them cancel
  // out: 1 - 1 = 0. A rook does not guard its own square, which leaves only the enemy's count on
  // a1 and a8.
  for (const char* square : {"a2", "a4", "a7"}) EXPECT_EQ(control[squareIndexOf(square)], 0) << square;
  EXPECT_EQ(control[squareIndexOf("a1")], -1);
  EXPECT_EQ(control[squareIndexOf("a8")], 1);

  buildSquareControl(boardWith({{"a2", kWhitePawn}, {"h7", kBlackPawn}}), control);
  // Summing absolute values catches stray entries anywhere. Each edge pawn guards just one square,
  // so a total of 2 rules out a diagonal wrapping to the far side and values left in the array by
  // the first call.
  int32_t total = 0;
  for (const int32_t value : control) total += value < 0 ? -value : value;
  EXPECT_EQ(control[squareIndexOf("b3")], 1);
  EXPECT_EQ(control[squareIndexOf("g6")], -1);
  EXPECT_EQ(total, 2);
}

// Positions that reach castling, en passant and promotion within a ply or two, with this game's rules:
// promotion to a queen only, castling barred by an attack anywhere in its zone (b1 and b8 included),
// a right lost when its corner is captured. Every count was checked once against reference::perft.
struct PerftRow {
  const char* fen;
  std::vector<uint64_t> leaves;  // depth 1, 2, ...
};

// Counts for standard chess do not fit here. In the position with six pawns black has three
// promotions at once, g2g1, g2f1 and g2h1; each counts once instead of four times, so depth 1 has
// 3 + 12 = 15 leaves and not 24.
const PerftRow kPerftRows[] = {
    // Castling both ways for both sides, en passant after black's two-square advances, promotions later.
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", {48, 2035, 97656, 4056469}},
    // Rook and king endgame with pins along the fifth rank and en passant.
    {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", {14, 191, 2812, 43238, 674624}},
    // Promotions with and without capture at once, black castling rights, white in check.
    {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", {6, 222, 7859, 306476}},
    // A promotion onto the back rank that captures, and white's king-side castling.
    {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", {40, 1339, 51852, 1732691}},
    // Six pawns on the seventh ranks: promotions straight and by capture for both sides.
    {"n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1", {15, 210, 3253, 47828}},
    // En passant on the first move (f7f5 has just been played beside e5).
    {"rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3", {31, 707, 21637, 524138}},
};

Position perftPositionOfFen(const char* fen) {
  FenPosition position;
  // The parser returns an empty text on success. EXPECT is used because ASSERT cannot stand in a
  // function that returns a value, so a bad line is reported and the test goes on.
  EXPECT_EQ(parseFen(fen, position), "") << fen;
  return position;
}

TEST(Perft, PositionsWithCastlingEnPassantAndPromotion) {
  for (const PerftRow& row : kPerftRows) {
    const Position position = perftPositionOfFen(row.fen);
    for (size_t depth = 1; depth <= row.leaves.size(); ++depth) {
      // The first entry belongs to depth 1, hence the shift by one. The row sets how deep the
      // search goes, so adding a count to a row deepens the test.
      EXPECT_EQ(perft(position, static_cast<int32_t>(depth)), row.leaves[depth - 1]) << row.fen << " depth " << depth;
    }
  }
}

// The shallow counts again through the literal rules, so the table stays tied to them.
TEST(Perft, ShallowCountsByTheLiteralRules) {
  for (const PerftRow& row : kPerftRows) {
    const Position position = perftPositionOfFen(row.fen);
    // Entry 1 is depth 2. Every row needs at least two counts for this; the shortest has four.
    EXPECT_EQ(reference::perft(position, 2), row.leaves[1]) << row.fen;
  }
}

TEST(Perft, StartPosition) {
  const Position start = positionOf(newGameContext());
  // Here the index is the depth itself: depth 0 counts the position as a single leaf. The standard
  // counts apply, as no promotion or castling can occur within four plies.
  const uint64_t expected[] = {1, 20, 400, 8902, 197281};
  for (int32_t depth = 0; depth <= 4; ++depth) EXPECT_EQ(perft(start, depth), expected[depth]) << depth;
}

}  // namespace
