// quirval-cli uci through the real binary: scripted sessions, bad input, and agreement with think.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_cli.h"

namespace {

// The lines of text, each without its '\n'.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

CliResult uci(const std::string& input) { return runCliWithInput("uci", input); }

TEST(Uci, ScriptedSession) {
  const CliResult result =
      uci("uci\n"
          "\n"
          "   \t \r\n"
          "xyzzy plugh\n"
          "setoption name Hash value 32\n"
          "setoption name NoSuchOption\n"
          "debug on\n"
          "garbage isready\n"  // unknown words before a command are skipped
          "ucinewgame\n"
          "position startpos moves e2e4 e7e5\r\n"
          "go wtime 1000 btime 1000 winc 0 binc 0\n"
          "position startpos moves e2e4 e7e5 e1e3\n"  // illegal: the position stays after e7e5
          "go movetime 50\n"
          "position startpos moves e2e4 e7e5 zz\n"
          "position fen not a fen at all\n"
          "position fen 4k3/8/8/8/8/8/8/4RK2 w - - 0 1\n"
          "position nowhere\n"
          "go depth 3\n"
          "position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1\n"
          "go infinite\n"
          "isready\n"
          "stop\n"
          "stop\n"  // nothing held back: no answer
          "position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8n\n"
          "position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves e1d1q\n"
          "position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8q e8d7\n"
          "go\n"
          "position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8 e8d7\n"
          "go\n"
          "quit\n"
          "isready\n");
  EXPECT_EQ(result.exitCode, 0);
  const std::vector<std::string> expected = {
      "id name QUIRVAL 0.2",
      "id author the Quirval developers",
      "uciok",
      "readyok",
      "bestmove g1f3",
      "info string move 3 e1e3 is not legal here; position unchanged",
      "bestmove g1f3",
      "info string move 3 zz is not a move (expected from-square and to-square such as e2e4, e7e8q); position "
      "unchanged",
      "info string bad FEN: a FEN has 6 fields (placement, side, castling, en passant, halfmove clock, full-move "
      "number), this one has 5; position unchanged",
      "info string bad FEN: black is in check with white to move; position unchanged",
      "info string position needs startpos or fen, not nowhere; position unchanged",
      "bestmove g1f3",
      "readyok",
      "bestmove a7a8q",
      "info string move 1 a7a8n is an underpromotion; in this game a pawn always becomes a queen; position unchanged",
      "info string move 1 e1d1q is not a pawn's move to the last rank; position unchanged",
  };
  const std::vector<std::string> lines = linesOf(result.out);
  ASSERT_GE(lines.size(), expected.size() + 2) << result.out;
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
  // The same game with and without the promotion letter; the queen on a8 is then the engine's.
  EXPECT_EQ(lines[expected.size()], lines[expected.size() + 1]);
  EXPECT_TRUE(lines[expected.size()].starts_with("bestmove a8")) << lines[expected.size()];
  EXPECT_EQ(lines.size(), expected.size() + 2) << result.out;
}

TEST(Uci, FinishedGamesAnswerNullMove) {
  const char* finished[] = {
      "position startpos moves f2f3 e7e5 g2g4 d8h4",                                          // checkmate
      "position fen k7/8/1Q6/8/8/8/8/7K b - - 0 1",                                           // stalemate
      "position startpos moves g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8",  // fourth repetition
  };
  for (const char* position : finished) {
    SCOPED_TRACE(position);
    const CliResult result = uci(std::string(position) + "\ngo\n");
    EXPECT_EQ(result.out, "bestmove 0000\n");
  }
  // A move after the end of the game is refused.
  const CliResult after = uci("position startpos moves f2f3 e7e5 g2g4 d8h4 a2a3\n");
  EXPECT_EQ(after.out, "info string move 5 a2a3 comes after the end of the game (checkmate); position unchanged\n");
}

TEST(Uci, EndOfInputEndsCleanly) {
  const char* inputs[] = {"", "isready", "go infinite\n", "position startpos moves e2e4\ngo"};
  const char* outputs[] = {"", "readyok\n", "", "bestmove e7e5\n"};
  for (size_t i = 0; i < std::size(inputs); ++i) {
    SCOPED_TRACE(inputs[i]);
    const CliResult result = uci(inputs[i]);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, outputs[i]);
    EXPECT_EQ(result.err, "");
  }
}

TEST(Uci, OverlongLineIsDroppedAndTheNextLineRead) {
  const std::string longLine = "position startpos moves" + std::string(70000, ' ') + "e2e4";
  const CliResult result = uci(longLine + "\nisready\n");
  EXPECT_EQ(result.out, "info string line longer than 65536 characters ignored\nreadyok\n");
}

TEST(Uci, AgreesWithThink) {
  // Book positions, a line that leaves the book and one past it.
  const char* moveLists[] = {
      "", "e2e4", "e2e4 e7e5", "d2d4 g8f6 c1g5", "b1c3", "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6", "e2e4 d7d5 e4d5 d8d5 b1c3"};
  for (const char* moves : moveLists) {
    SCOPED_TRACE(moves);
    const CliResult think = runCli(std::string("think ") + moves);
    ASSERT_EQ(think.exitCode, 0) << think.err;
    const CliResult engine = uci(std::string("position startpos moves ") + moves + "\ngo\n");
    EXPECT_EQ(engine.out, "bestmove " + think.out);
  }
}

TEST(Uci, FuzzerFindings) {
  // Sessions that once crashed the engine: a FEN game with a high move number.
  const char* sessions[] = {"position fen r3k2r/8/8/8/8/8/8/R3K2R b qK - 12 40\ngo\n"};
  for (const char* session : sessions) {
    SCOPED_TRACE(session);
    const CliResult result = uci(session);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("bestmove ") && result.out.size() == 14) << result.out;
  }
}

TEST(Uci, FenOfTheStartIsNotABookGame) {
  const CliResult fromFen = uci("position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\ngo\n");
  const CliResult scores = runCli("think --scores");
  ASSERT_EQ(scores.exitCode, 0);
  // The book plays e2e4; without it the first candidate with the highest score is played.
  EXPECT_EQ(scores.out.substr(0, 5), "e2e4\n");
  std::string best;
  int bestScore = -1000000;
  for (const std::string& line : linesOf(scores.out.substr(5))) {
    const int score = std::stoi(line.substr(5));
    if (score > bestScore) {
      bestScore = score;
      best = line.substr(0, 4);
    }
  }
  EXPECT_NE(best, "e2e4");
  EXPECT_EQ(fromFen.out, "bestmove " + best + "\n");
}

}  // namespace
