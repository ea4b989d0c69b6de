// SAN of the game's moves: piece letters, disambiguation among legal moves only, captures, castling,
// promotion, check and mate.
#include "rules/san.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/positions.h"

namespace {

// A position either set up on a board or reached by moves from the initial position.
struct SanCase {
  const char* name;
  const char* history;  // moves from the initial position, or nullptr to use the fields below
  Board board;
  Side sideToMove;
  CastlingFlags rights;
  const char* move;
  const char* san;
};

Position positionOf(const SanCase& c) {
  if (c.history == nullptr) return Position{c.board, c.sideToMove, c.rights, 0, {}};
  Position position = initialPosition();
  const std::string_view history = c.history;
  for (int32_t k = 1; k <= moveCount(history); ++k) {
    EXPECT_TRUE(listContains(legalMovesOf(position), moveAt(history, k))) << c.name << ": " << moveAt(history, k);
    playPositionMove(position, moveAt(history, k));
  }
  return position;
}

constexpr CastlingFlags kNoRights{0, 0, 0, 0};
constexpr CastlingFlags kAllRights{1, 1, 1, 1};

// Kings out of the way on h1 and h8 unless a case needs them elsewhere.
Board withKings(std::initializer_list<std::pair<std::string_view, PieceCode>> pieces, std::string_view white = "h1",
                std::string_view black = "h8") {
  Board board = boardWith(pieces);
  board[squareIndexOf(white)] = kWhiteKing;
  board[squareIndexOf(black)] = kBlackKing;
  return board;
}

TEST(San, TableOfPositions) {
  // Pawns keep the rooks from seeing each other's corners, which would bar castling.
  const Board castling = boardWith({{"e1", kWhiteKing},
                                    {"a1", kWhiteRook},
                                    {"h1", kWhiteRook},
                                    {"a2", kWhitePawn},
                                    {"h2", kWhitePawn},
                                    {"e8", kBlackKing},
                                    {"a8", kBlackRook},
                                    {"h8", kBlackRook},
                                    {"a7", kBlackPawn},
                                    {"h7", kBlackPawn}});
  const Board knights = withKings({{"b1", kWhiteKnight}, {"f3", kWhiteKnight}}, "e1");
  const Board rooks = withKings({{"a1", kWhiteRook}, {"a5", kWhiteRook}});
  const Board queens = withKings({{"e4", kWhiteQueen}, {"h4", kWhiteQueen}, {"h1", kWhiteQueen}}, "a3", "b8");
  // The f3 knight is pinned against the king on h1 by the bishop on d5: only b1 can reach d2.
  const Board pinned = withKings({{"b1", kWhiteKnight}, {"f3", kWhiteKnight}, {"d5", kBlackBishop}});
  // The rook and the queen both reach d4: different pieces need no file or rank.
  const Board rookAndQueen = withKings({{"d1", kWhiteRook}, {"d7", kWhiteQueen}});
  const Board promotion = withKings({{"b7", kWhitePawn}, {"a8", kBlackRook}, {"c7", kWhitePawn}}, "h1", "e8");
  const Board quietPromotion = withKings({{"a7", kWhitePawn}}, "h1", "h6");
  const Board blackPromotion = withKings({{"c2", kBlackPawn}, {"f2", kBlackPawn}, {"h2", kWhitePawn}}, "h1", "a8");
  const SanCase cases[] = {
      {"pawn advance", "", {}, kWhite, kNoRights, "e2e4", "e4"},
      {"knight development", "e2e4e7e5", {}, kWhite, kNoRights, "g1f3", "Nf3"},
      {"pawn capture", "e2e4d7d5", {}, kWhite, kNoRights, "e4d5", "exd5"},
      {"piece capture", "e2e4e7e5g1f3b8c6f3e5", {}, kBlack, kNoRights, "c6e5", "Nxe5"},
      {"check", "e2e4e7e5f1c4d7d6", {}, kWhite, kNoRights, "c4f7", "Bxf7+"},
      {"white en passant", "e2e4a7a6e4e5d7d5", {}, kWhite, kNoRights, "e5d6", "exd6"},
      {"black en passant", "a2a3d7d5a3a4d5d4e2e4", {}, kBlack, kNoRights, "d4e3", "dxe3"},
      {"fool's mate", "f2f3e7e5g2g4", {}, kBlack, kNoRights, "d8h4", "Qh4#"},
      {"scholar's mate", "e2e4e7e5d1h5b8c6f1c4g8f6", {}, kWhite, kNoRights, "h5f7", "Qxf7#"},
      {"king step, not castling", "e2e4e7e5f1e2d7d6", {}, kWhite, kNoRights, "e1f1", "Kf1"},
      {"file tells knights apart", nullptr, knights, kWhite, kNoRights, "b1d2", "Nbd2"},
      {"file tells knights apart, other one", nullptr, knights, kWhite, kNoRights, "f3d2", "Nfd2"},
      {"rank tells rooks on one file apart", nullptr, rooks, kWhite, kNoRights, "a1a3", "R1a3"},
      {"rank tells rooks apart, other one", nullptr, rooks, kWhite, kNoRights, "a5a3", "R5a3"},
      {"file and rank among three queens", nullptr, queens, kWhite, kNoRights, "h4e1", "Qh4e1"},
      {"file suffices for the third queen", nullptr, queens, kWhite, kNoRights, "e4e1", "Qee1"},
      {"rank suffices when files are shared", nullptr, queens, kWhite, kNoRights, "h1e1", "Q1e1"},
      {"pinned knight is no rival", nullptr, pinned, kWhite, kNoRights, "b1d2", "Nd2"},
      {"other kinds are no rivals", nullptr, rookAndQueen, kWhite, kNoRights, "d1d4", "Rd4"},
      {"white king side", nullptr, castling, kWhite, kAllRights, "e1g1", "O-O"},
      {"white queen side", nullptr, castling, kWhite, kAllRights, "e1c1", "O-O-O"},
      {"black king side", nullptr, castling, kBlack, kAllRights, "e8g8", "O-O"},
      {"black queen side", nullptr, castling, kBlack, kAllRights, "e8c8", "O-O-O"},
      {"castling that checks", nullptr, withKings({{"a1", kWhiteRook}}, "e1", "d8"), kWhite, kAllRights, "e1c1",
       "O-O-O+"},
      {"promotion with capture and check", nullptr, promotion, kWhite, kNoRights, "b7a8", "bxa8=Q+"},
      {"promotion with check", nullptr, promotion, kWhite, kNoRights, "c7c8", "c8=Q+"},
      {"promotion", nullptr, quietPromotion, kWhite, kNoRights, "a7a8", "a8=Q"},
      {"black promotion that mates", nullptr, blackPromotion, kBlack, kNoRights, "f2f1", "f1=Q#"},
      {"black promotion with check", nullptr, blackPromotion, kBlack, kNoRights, "c2c1", "c1=Q+"},
      // An opponent's underpromotion read from outside input: check is judged with the real piece.
      {"queen letter", nullptr, promotion, kWhite, kNoRights, "b7a8q", "bxa8=Q+"},
      {"knight underpromotion loses the check", nullptr, promotion, kWhite, kNoRights, "b7a8n", "bxa8=N"},
      {"rook underpromotion keeps it", nullptr, promotion, kWhite, kNoRights, "c7c8r", "c8=R+"},
      {"bishop underpromotion", nullptr, promotion, kWhite, kNoRights, "c7c8b", "c8=B"},
      {"knight underpromotion checks", nullptr, withKings({{"e7", kWhitePawn}}, "h1", "g7"), kWhite, kNoRights, "e7e8n",
       "e8=N+"},
  };
  for (const SanCase& c : cases) {
    const Position position = positionOf(c);
    const MoveList legal = legalMovesOf(position);
    ASSERT_TRUE(listContains(legal, std::string_view(c.move).substr(0, 4)))
        << c.name << ": " << c.move << " is not legal";
    EXPECT_EQ(sanOf(position, legal, c.move), c.san) << c.name;
  }
}

TEST(San, MovesOutsideTheLegalListHaveNone) {
  const Board pinned = withKings({{"b1", kWhiteKnight}, {"f3", kWhiteKnight}, {"d5", kBlackBishop}});
  const Position position{pinned, kWhite, kNoRights, 0, {}};
  const MoveList legal = legalMovesOf(position);
  EXPECT_EQ(sanOf(position, legal, "f3d2"), "");  // the pinned knight
  EXPECT_EQ(sanOf(position, legal, "b1b2"), "");  // not a knight's move
  EXPECT_EQ(sanOf(position, legal, "h1g1"), "Kg1");
  EXPECT_EQ(sanOf(position, legal, "b1d2n"), "");  // a promotion letter on a knight's move
  const Position promotion{withKings({{"a7", kWhitePawn}}), kWhite, kNoRights, 0, {}};
  EXPECT_EQ(sanOf(promotion, legalMovesOf(promotion), "a7a8k"), "");
  EXPECT_EQ(sanOf(promotion, legalMovesOf(promotion), "a7a8n"), "a8=N");
  // The game's castling refuses an attacked rook; chess does not, and an opponent's O-O is read.
  const Board rookAttacked = withKings({{"h1", kWhiteRook}, {"e4", kBlackBishop}}, "e1", "e8");
  const Position castling{rookAttacked, kWhite, kAllRights, 0, {}};
  EXPECT_FALSE(listContains(legalMovesOf(castling), "e1g1"));
  EXPECT_EQ(sanOf(castling, legalMovesOf(castling), "e1g1"), "O-O");
  EXPECT_EQ(sanOf(castling, legalMovesOf(castling), "e1c1"), "");  // no rook on a1
}

// The SAN of a move history of four characters a move.
bool sanOfGame(std::string_view history, std::vector<std::string>& san) {
  std::vector<std::string_view> moves;
  for (int32_t k = 1; k <= moveCount(history); ++k) moves.push_back(moveAt(history, k));
  return sanOfMoves(moves, san);
}

TEST(San, WholeGame) {
  std::vector<std::string> san;
  EXPECT_TRUE(sanOfGame("f2f3e7e5g2g4d8h4", san));
  EXPECT_EQ(san, (std::vector<std::string>{"f3", "e5", "g4", "Qh4#"}));
  EXPECT_FALSE(sanOfGame("e2e4e7e5e4e5g1f3", san));
  EXPECT_EQ(san, (std::vector<std::string>{"e4", "e5"}));
  EXPECT_TRUE(sanOfGame("", san));
  EXPECT_TRUE(san.empty());
  // Moves one by one, an underpromoted knight moving on as a knight.
  const std::vector<std::string_view> moves = {"a2a4", "b7b5", "a4b5",  "a7a6", "b5a6", "c8b7",
                                               "a6b7", "b8c6", "b7a8n", "g8f6", "a8c7"};
  EXPECT_TRUE(sanOfMoves(moves, san));
  EXPECT_EQ(san.back(), "Nxc7+");
  EXPECT_EQ(san[8], "bxa8=N");
}

}  // namespace
