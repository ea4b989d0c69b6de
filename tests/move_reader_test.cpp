// Reading typed moves (from-to and SAN, the cases players use) and saying moves and boards in words.
#include "rules/move_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/move_words.h"
#include "rules/san.h"
#include "support/positions.h"

namespace {

// A history is moves of four characters run together, numbered from 1 by moveAt. Each move is
// checked against the legal moves of the position before it is played. EXPECT_TRUE does not stop
// the replay, so a mistyped history is reported here first and may then cause further failures in
// the calling test.
Position positionAfter(std::string_view history) {
  Position position = initialPosition();
  for (int32_t k = 1; k <= moveCount(history); ++k) {
    EXPECT_TRUE(listContains(legalMovesOf(position), moveAt(history, k))) << moveAt(history, k);
    playPositionMove(position, moveAt(history, k));
  }
  return position;
}

ReadMove read(const Position& position, std::string_view text) {
  return readMove(position, legalMovesOf(position), text);
}

// White to move; the knights on b1 and f3 can both reach d2.
constexpr const char* kTwoKnights = "g1f3d7d5d2d3c8g4";
// White to move with a pawn on d7 ready to promote by capture or push, kings aside.
Position promotionPosition() {
  return Position{boardWith({{"d7", kWhitePawn}, {"c8", kBlackRook}, {"a1", kWhiteKing}, {"h5", kBlackKing}}),
                  kWhite,
                  {0, 0, 0, 0},
                  0,
                  {}};
}

struct ReadCase {
  const char* history;
  // A string_view with an explicit length can hold a zero byte. Built from a plain literal,
  // "e2e4\0" would end at the zero and be read as the legal e2e4.
  std::string_view text;
  MoveReading reading;
  const char* move;  // when legal
};

TEST(MoveReader, ReadsFromToAndSanInThePlayersCases) {
  // Illegal means the text has the form of a move that cannot be played now; notUnderstood means
  // it has no such form. A lower-case b may be a pawn's file or a bishop, and the pawn wins when
  // it has a legal move: bxc5 gives b4c5, while bc4 falls back to f1c4. A check mark is accepted
  // without being verified, as in Nf3+!? from the start. One literal is split before f3 because
  // those characters are hex digits and would otherwise join the escape.
  const ReadCase cases[] = {
      {"", "e2e4", MoveReading::legal, "e2e4"},
      {"", "e2-e4", MoveReading::legal, "e2e4"},
      {"", " E2E4 ", MoveReading::legal, "e2e4"},
      {"", "e4", MoveReading::legal, "e2e4"},
      {"", "Nf3", MoveReading::legal, "g1f3"},
      {"", "nf3", MoveReading::legal, "g1f3"},
      {"", "NF3", MoveReading::legal, "g1f3"},
      {"", "Ng1f3", MoveReading::legal, "g1f3"},
      {"", "Nf3+!?", MoveReading::legal, "g1f3"},
      {"e2e4d7d5", "exd5", MoveReading::legal, "e4d5"},
      {"e2e4d7d5", "e4xd5", MoveReading::legal, "e4d5"},
      {"e2e4d7d5", "Qf3", MoveReading::legal, "d1f3"},
      {"e2e4d7d5", "bc4", MoveReading::legal, "f1c4"},   // no b-pawn reaches c4: the bishop
      {"b2b4c7c5", "bxc5", MoveReading::legal, "b4c5"},  // a b-pawn takes: the pawn, not a bishop
      {"b2b3e7e5", "Bb2", MoveReading::legal, "c1b2"},
      {"e2e4a7a6e4e5d7d5", "exd6", MoveReading::legal, "e5d6"},
      {"e2e4a7a6e4e5d7d5", "exd6 e.p.", MoveReading::legal, "e5d6"},
      {"g1f3g8f6e2e3e7e6f1e2f8e7", "O-O", MoveReading::legal, "e1g1"},
      {"g1f3g8f6e2e3e7e6f1e2f8e7", "0-0", MoveReading::legal, "e1g1"},
      {"g1f3g8f6e2e3e7e6f1e2f8e7", "o-o", MoveReading::legal, "e1g1"},
      {"g1f3g8f6e2e3e7e6f1e2f8e7", "e1g1", MoveReading::legal, "e1g1"},
      {kTwoKnights, "Nd2", MoveReading::ambiguous, ""},
      {kTwoKnights, "Nbd2", MoveReading::legal, "b1d2"},
      {kTwoKnights, "Nfd2", MoveReading::legal, "f3d2"},
      {kTwoKnights, "N1d2", MoveReading::legal, "b1d2"},
      {"", "O-O", MoveReading::illegal, ""},
      {"", "Nf4", MoveReading::illegal, ""},
      {"", "e5", MoveReading::illegal, ""},
      {"", "e2e5", MoveReading::illegal, ""},
      {"", "e3e4", MoveReading::illegal, ""},
      {"", "e7e5", MoveReading::illegal, ""},
      {"", "", MoveReading::notUnderstood, ""},
      {"", "hello", MoveReading::notUnderstood, ""},
      {"", "Nf3 please", MoveReading::notUnderstood, ""},
      {"", "e2e4e5", MoveReading::notUnderstood, ""},
      {"", "i2i4", MoveReading::notUnderstood, ""},
      {"", "Zf3", MoveReading::notUnderstood, ""},
      {"", "b4", MoveReading::legal, "b2b4"},
      {"", "b5", MoveReading::illegal, ""},  // a pawn's move out of reach, not "not a move"
      {"", "bb5", MoveReading::illegal, ""},
      {"b1c3b8c6d2d3d7d6c1e3c8e6d1d2d8d7", "0-0-0", MoveReading::legal, "e1c1"},
      {"b1c3b8c6d2d3d7d6c1e3c8e6d1d2d8d7", "O-O-O+", MoveReading::legal, "e1c1"},
      {"e2e4a7a6e4e5d7d5", "exd6ep", MoveReading::legal, "e5d6"},
      {"", "e.p.", MoveReading::notUnderstood, ""},
      {"", std::string_view("e2e4\0", 5), MoveReading::notUnderstood, ""},
      {"", std::string_view("\0", 1), MoveReading::notUnderstood, ""},
      {"", "e4\xc3\x97", MoveReading::notUnderstood, ""},
      {"", "\xe2\x99\x98" "f3", MoveReading::notUnderstood, ""},
      {"", "e2e4.", MoveReading::notUnderstood, ""},
  };
  for (const ReadCase& c : cases) {
    const ReadMove result = read(positionAfter(c.history), c.text);
    EXPECT_EQ(result.reading, c.reading) << '"' << c.text << "\" after " << c.history << ": " << result.reason;
    // A refused text must leave the move empty, so a caller can never pick up a half-read move.
    EXPECT_EQ(result.move, c.move) << c.text;
    // Every refusal says why in one sentence; a legal move says nothing.
    EXPECT_EQ(result.reason.empty(), c.reading == MoveReading::legal) << c.text;
    // back() on an empty string is undefined, so the full stop is checked only when there is a
    // reason.
    if (!result.reason.empty()) {
      EXPECT_EQ(result.reason.back(), '.') << c.text;
    }
  }
}

TEST(MoveReader, PromotesToAQueenOnly) {
  // The histories are unused here, since every case starts from promotionPosition. Accepted moves
  // come back as four characters, without the q. Asking for another piece is illegal rather than
  // notUnderstood, and so is Kb2=Q, although the king could go to b2. The + in d8Q+ is accepted
  // even though a queen on d8 would not check the king on h5.
  const ReadCase cases[] = {
      {"", "d8", MoveReading::legal, "d7d8"},    {"", "d8=Q", MoveReading::legal, "d7d8"},
      {"", "d8Q+", MoveReading::legal, "d7d8"},  {"", "dxc8=q", MoveReading::legal, "d7c8"},
      {"", "d7d8q", MoveReading::legal, "d7d8"}, {"", "d8=N", MoveReading::illegal, ""},
      {"", "d7d8r", MoveReading::illegal, ""},   {"", "Kb2=Q", MoveReading::illegal, ""},
  };
  for (const ReadCase& c : cases) {
    const ReadMove result = read(promotionPosition(), c.text);
    EXPECT_EQ(result.reading, c.reading) << c.text << ": " << result.reason;
    EXPECT_EQ(result.move, c.move) << c.text;
  }
}

// Every legal move's own SAN reads back as that move, in a middlegame full of captures and a castling.
TEST(MoveReader, ReadsBackTheSanOfEveryLegalMove) {
  // The second history leaves white able to castle king side and to take on c6 with check.
  // kTwoKnights needs SAN that tells the knights apart: a bare Nd2 would read as ambiguous, and
  // its empty move would fail the comparison below.
  for (const char* history : {"", "e2e4d7d5e4d5g8f6f1b5c7c6d5c6b8c6g1f3e7e5", kTwoKnights}) {
    const Position position = positionAfter(history);
    const MoveList legal = legalMovesOf(position);
    for (int32_t k = 1; k <= moveCount(legal); ++k) {
      const std::string san = sanOf(position, legal, moveAt(legal, k));
      EXPECT_EQ(readMove(position, legal, san).move, moveAt(legal, k)) << san;
    }
  }
}

TEST(MoveReader, RefusalsNameWhatIsWrong) {
  const Position start = initialPosition();
  EXPECT_EQ(read(start, "e3e4").reason, "There is no piece on e3.");
  EXPECT_EQ(read(start, "e7e5").reason, "The pawn on e7 is black's.");
  // A from-to move names its origin, so the refusal can name the knight on g1; Nf4 below gives
  // only a piece, so its refusal speaks of any knight.
  EXPECT_EQ(read(start, "g1g3").reason, "The knight on g1 cannot go to g3 now.");
  EXPECT_EQ(read(start, "Nf4").reason, "No knight can go to f4 now.");
  EXPECT_EQ(read(positionAfter(kTwoKnights), "Nd2").reason, "More than one knight can go to d2: say Nfd2 or Nbd2.");
  EXPECT_EQ(read(promotionPosition(), "d8=N").reason, "In this game a pawn always becomes a queen.");
  EXPECT_EQ(read(start, "b5").reason, "No pawn can go to b5 now.");
}

// Text of any length is read in one pass and refused as not a move.
TEST(MoveReader, RefusesVeryLongText) {
  const Position start = initialPosition();
  // Each text resembles a move at first: a file letter, a complete e2e4, castling dashes, or a run
  // of O ending in -O. Outer spaces are allowed, so the second text can be refused only by
  // reaching the x after 100000 of them.
  for (const std::string& text : {std::string(100000, 'e'), "e2e4" + std::string(100000, ' ') + "x",
                                  std::string(100000, '-'), std::string(50000, 'O') + "-O"}) {
    const ReadMove result = read(start, text);
    // Only the first eight characters are printed, or a failure would fill the log with the whole
    // text.
    EXPECT_EQ(result.reading, MoveReading::notUnderstood) << text.substr(0, 8);
    EXPECT_EQ(result.reason, "That is not a move: type one such as e2e4 or Nf3.");
  }
}

TEST(MoveWords, SaysMovesAsPlayersDo) {
  // The en passant case names the taken pawn by the arrival square d6, although that pawn stood on
  // d5.
  const struct {
    const char* history;
    const char* move;
    const char* words;
  } cases[] = {
      {"e2e4", "g8f6", "knight g8 to f6"},
      {"e2e4d7d5", "e4d5", "pawn e4 takes pawn d5"},
      {"e2e4a7a6e4e5d7d5", "e5d6", "pawn e5 takes pawn d6 en passant"},
      {"g1f3g8f6e2e3e7e6f1e2f8e7", "e1g1", "king castles king side"},
      {"e2e4d7d5e4d5d8d5", "b1c3", "knight b1 to c3"},
      {"e2e4d7d5e4d5d8d5b1c3", "d5a2", "queen d5 takes pawn a2"},
  };
  // The position passed is the one before the move, while the captured piece is still on its
  // square and can be named.
  for (const auto& c : cases) EXPECT_EQ(moveInWords(positionAfter(c.history), c.move), c.words) << c.move;
  EXPECT_EQ(moveInWords(promotionPosition(), "d7c8"), "pawn d7 takes rook c8, becomes a queen");
}

TEST(MoveWords, ReadsTheBoardRankByRank) {
  // The rook on a8 is read before the king on e8 although the king is listed first: the order
  // within a rank follows the files, not the order of placing.
  EXPECT_EQ(boardInWords(boardWith({{"e8", kBlackKing}, {"a8", kBlackRook}, {"e1", kWhiteKing}, {"d4", kWhitePawn}})),
            "Rank 8: black rook a8, black king e8. Rank 7: empty. Rank 6: empty. Rank 5: empty. "
            "Rank 4: white pawn d4. Rank 3: empty. Rank 2: empty. Rank 1: white king e1.");
}

}  // namespace
