// quirval-cli uci through the real binary: scripted sessions, bad input, and agreement with think.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/text_lines.h"

namespace {

CliResult uci(const std::string& input) { return runCliWithInput("uci", input); }

// The lines of an answer with each info line's time (and nps, which follows from it) as "time T":
// the rest of the line is exact. nps is checked against nodes and time on the way (the line ends
// with its pv, so every number has a space after it).
std::vector<std::string> answerLines(const std::string& text) {
  std::vector<std::string> lines = linesOf(text);
  // Reads the number after word in line (-1 when word is not there), and where the number ends.
  const auto numberAfter = [](const std::string& line, const std::string& word, size_t& end) {
    const size_t at = line.find(" " + word + " ");
    if (at == std::string::npos) return -1LL;
    const size_t start = at + word.size() + 2;
    end = std::min(line.find(' ', start), line.size());
    return std::stoll(line.substr(start, end - start));
  };
  for (std::string& line : lines) {
    if (!line.starts_with("info depth ") && !line.starts_with("info multipv ")) continue;
    size_t nodesEnd = 0, timeEnd = 0, npsEnd = 0;
    const long long nodes = numberAfter(line, "nodes", nodesEnd), time = numberAfter(line, "time", timeEnd);
    const long long nps = numberAfter(line, "nps", npsEnd);
    EXPECT_GE(nodes, 0) << line;
    EXPECT_GE(time, 0) << line;
    EXPECT_EQ(nps >= 0, time > 0) << line;
    if (time > 0) {
      EXPECT_EQ(nps, nodes * 1000 / time) << line;
    }
    const size_t timeStart = line.find(" time ");
    line = line.substr(0, timeStart) + " time T" + line.substr(nps >= 0 ? npsEnd : timeEnd);
  }
  return lines;
}

// The last line of an answer, with its '\n': the bestmove after the info lines.
std::string lastLine(const std::string& text) {
  const size_t start = text.rfind('\n', text.size() >= 2 ? text.size() - 2 : 0);
  return start == std::string::npos ? text : text.substr(start + 1);
}

void expectLines(const std::string& text, const std::vector<std::string>& expected) {
  const std::vector<std::string> lines = answerLines(text);
  for (size_t i = 0; i < std::min(lines.size(), expected.size()); ++i) {
    EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
  }
  EXPECT_EQ(lines.size(), expected.size()) << text;
}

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
          "go\n"  // the start position until a position command: 20 candidates of 20 replies each
          "position startpos moves e2e4 e7e5\r\n"
          "go wtime 1000 btime 1000 winc 0 binc 0\n"
          "position startpos moves e2e4 e7e5 e1e3\n"  // illegal: no position at all
          "go movetime 50\n"
          "ucinewgame\n"  // still none
          "go\n"
          "position startpos moves e2e4 e7e5 zz\n"
          "position fen not a fen at all\n"
          "position fen 4k3/8/8/8/8/8/8/4RK2 w - - 0 1\n"
          "position nowhere\n"
          "position startpos moves e2e4 e7e5 e1d1q\n"
          "position startpos moves e2e4 e7e5 g1f3 x\x1b[2J\n"
          "go depth 3\n"
          "position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1\n"
          "go infinite\n"
          "isready\n"
          "stop\n"
          "stop\n"  // nothing held back: no answer
          "go ponder\n"
          "ponderhit\n"
          "position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8q e8d7\n"
          "go\n"
          "position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1 moves a7a8 e8d7\n"
          "go\n"
          "quit\n"
          "isready\n");
  EXPECT_EQ(result.exitCode, 0);
  const std::string noPosition = "; no position until the next good position command";
  expectLines(result.out,
              {
                  "id name QUIRVAL 0.2",
                  "id author the Quirval developers",
                  "option name MultiPV type spin default 1 min 1 max 500",
                  "option name ShowReason type check default false",
                  "uciok",
                  "readyok",
                  "info depth 3 nodes 420 time T pv e2e4",
                  "bestmove e2e4",
                  "info depth 3 nodes 864 time T pv g1f3",
                  "bestmove g1f3",
                  "info string move 3 \"e1e3\" is not legal here" + noPosition,
                  "info string no position: the last position command was refused",
                  "bestmove 0000",
                  "info string no position: the last position command was refused",
                  "bestmove 0000",
                  "info string move 3 \"zz\" is not a move: expected two square names such as e2e4 (files a-h, ranks "
                  "1-8)" +
                      noPosition,
                  "info string bad FEN: a FEN has 6 fields (placement, side, castling, en passant, halfmove clock, "
                  "full-move number) or the first 4, this one has 5" +
                      noPosition,
                  "info string bad FEN: black is in check with white to move" + noPosition,
                  "info string position needs startpos or fen, not \"nowhere\"" + noPosition,
                  "info string move 3 \"e1d1q\" is not a pawn's move to the last rank" + noPosition,
                  "info string move 4 \"x\\x1b[2J\" is not a move: expected two square names such as e2e4 (files "
                  "a-h, ranks 1-8)" +
                      noPosition,
                  "info string no position: the last position command was refused",
                  "bestmove 0000",
                  "readyok",
                  "info depth 3 nodes 34 time T pv a7a8q",
                  "bestmove a7a8q",
                  "info depth 3 nodes 34 time T pv a7a8q",
                  "bestmove a7a8q",
                  // The same game with and without the promotion letter; the queen on a8 is the engine's.
                  "info depth 3 nodes 149 time T pv a8b7",
                  "bestmove a8b7",
                  "info depth 3 nodes 149 time T pv a8b7",
                  "bestmove a8b7",
              });
}

TEST(Uci, GuiSession) {
  // What a GUI sends in real games: the opponent's underpromotions, EPD-style FENs, searchmoves.
  const CliResult result =
      uci("position fen k7/4P3/8/8/8/8/8/4K3 w - - 0 1 moves e7e8n\n"
          "go\n"
          "position fen k3N3/8/8/8/8/8/8/4K3 b - - 0 1\n"  // the same board set up directly
          "go\n"
          "position fen k7/4P3/8/8/8/8/8/4K3 w - - 0 1 moves e7e8q\n"  // a queen checks the king on a8
          "go\n"
          "position fen k7/4P3/8/8/8/8/8/4K3 w - - 0 1 moves e7e8n a8b7 e8d6\n"  // the knight moves on
          "go searchmoves b7c7 b7a8\n"
          "position fen 6nb/5Ppk/6pp/8/8/8/8/K7 w - - 0 1 moves f7f8n\n"  // the only mate
          "go\n"
          "position fen 6nb/5Ppk/6pp/8/8/8/8/K7 w - - 0 1 moves f7f8b\n"
          "go\n"
          "position fen 7k/8/6K1/8/8/8/8/R7 w - -\n"  // four fields; a1a8 mates
          "go\n"
          "position fen 4k3/8/8/8/8/8/8/4K2R w KQk -\n"
          "go searchmoves e1c1 e1g1 e7e8n\n"
          "position startpos\n"
          "go searchmoves g1f3 b1c3\n"  // the book's e2e4 is not among them
          "go searchmoves b1c3 g1f3 wtime 100\n"
          "go searchmoves\n"
          // Upper-case promotion letters and move 0, as some GUIs write them; a null move is refused.
          "position fen k7/4P3/8/8/8/8/8/4K3 w - - 0 0 moves e7e8N\n"
          "go\n"
          "position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 0 moves a7a8Q e8d7\n"
          "go\n"
          "position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 0\n"
          "go searchmoves a7a8Q a7a8N\n"
          "position startpos moves e2e4 0000\n");
  EXPECT_EQ(result.exitCode, 0);
  expectLines(result.out,
              {
                  "info depth 3 nodes 30 time T pv a8b8",
                  "bestmove a8b8",
                  "info depth 3 nodes 30 time T pv a8b8",
                  "bestmove a8b8",
                  "info depth 3 nodes 52 time T pv a8a7",
                  "bestmove a8a7",
                  "info depth 3 nodes 28 time T pv b7c7",  // the knight checks: two candidates
                  "bestmove b7c7",
                  "info string no move: the game is over (checkmate)",
                  "bestmove 0000",
                  "info depth 3 nodes 36 time T pv g8f6",
                  "bestmove g8f6",
                  "info depth 3 score mate 1 nodes 46 time T pv a1a8",
                  "bestmove a1a8",
                  "info string castling right Q dropped: it needs the white king on e1 and its rook on a1; castling "
                  "right k dropped: it needs the black king on e8 and its rook on h8",
                  "info string searchmoves \"e1c1\" left out: not a move this engine can play here",
                  "info string searchmoves \"e7e8n\" left out: not a move this engine can play here",
                  "info depth 3 nodes 4 time T pv e1g1",
                  "bestmove e1g1",
                  "info depth 3 nodes 42 time T pv b1c3",
                  "bestmove b1c3",
                  "info depth 3 nodes 42 time T pv b1c3",
                  "bestmove b1c3",
                  "info depth 3 nodes 420 time T pv e2e4",
                  "bestmove e2e4",
                  "info depth 3 nodes 30 time T pv a8b8",
                  "bestmove a8b8",
                  "info depth 3 nodes 149 time T pv a8b7",
                  "bestmove a8b7",
                  "info string searchmoves \"a7a8N\" left out: not a move this engine can play here",
                  "info depth 3 nodes 4 time T pv a7a8q",
                  "bestmove a7a8q",
                  "info string move 2 \"0000\" is not a move: expected two square names such as e2e4 (files a-h, "
                  "ranks 1-8); no position until the next good position command",
              });
}

TEST(Uci, HeldAnswersWaitForStopWhereverTheWordStands) {
  // infinite and ponder end a searchmoves list as any word of go does; the answer, among the moves
  // named, comes only with stop or ponderhit.
  struct Case {
    const char* go;
    const char* release;
    const char* move;
  };
  const Case cases[] = {
      {"go searchmoves b1c3 g1f3 infinite", "stop", "b1c3"},
      {"go searchmoves g1f3 ponder", "ponderhit", "g1f3"},
      {"go searchmoves g1f3 ponder wtime 1000 btime 1000", "stop", "g1f3"},
      {"go infinite searchmoves b1c3 g1f3", "stop", "b1c3"},
      {"go ponder searchmoves g1f3 b1c3 movetime 10", "ponderhit", "b1c3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.go);
    const CliResult result = uci(std::string("position startpos\n") + c.go + "\nisready\n" + c.release + "\n");
    const std::vector<std::string> lines = answerLines(result.out);
    ASSERT_EQ(lines.size(), 3u) << result.out;
    EXPECT_EQ(lines[0], "readyok");
    EXPECT_TRUE(lines[1].starts_with("info depth 3 ")) << lines[1];
    EXPECT_EQ(lines[2], std::string("bestmove ") + c.move);
  }
}

TEST(Uci, ChessCastlingsTheGameRefusesAreTaken) {
  // The game's own castling also wants the rook and every square up to it unattacked; a GUI's castling
  // that chess allows is played, and the answer is the one on the castled board set up directly.
  struct Case {
    const char* position;
    const char* castled;
  };
  const Case taken[] = {
      {"4k3/8/8/8/4b3/8/8/4K2R w K - 0 1 moves e1g1", "4k3/8/8/8/4b3/8/8/5RK1 b - - 1 1"},  // the rook attacked
      {"4k3/8/8/8/8/n7/8/R3K3 w Q - 0 1 moves e1c1", "4k3/8/8/8/8/n7/8/2KR4 b - - 1 1"},    // b1 attacked
      {"r3k3/8/8/8/8/8/8/R3K3 b q - 0 1 moves e8c8", "2kr4/8/8/8/8/8/8/R3K3 w - - 1 2"},    // black's, a8 attacked
  };
  for (const Case& c : taken) {
    SCOPED_TRACE(c.position);
    const CliResult read = uci(std::string("position fen ") + c.position + "\ngo\n");
    const CliResult direct = uci(std::string("position fen ") + c.castled + "\ngo\n");
    EXPECT_TRUE(read.out.starts_with("info depth 3 ")) << read.out;
    EXPECT_EQ(answerLines(read.out), answerLines(direct.out));
  }
  // The rook stands on f1: Rf8+ is a move of the castled board only.
  const CliResult rook = uci("position fen 4k3/8/8/8/4b3/8/8/4K2R w K - 0 1 moves e1g1 e8d8 f1f8\ngo\n");
  EXPECT_EQ(lastLine(rook.out), "bestmove d8c7\n");

  // Chess forbids these, so they stay refused.
  const char* refused[] = {
      "4kr2/8/8/8/8/8/8/4K2R w K - 0 1 moves e1g1",   // the king passes an attacked square
      "4k3/8/8/2b5/8/8/8/4K2R w K - 0 1 moves e1g1",  // it lands on one
      "4r1k1/8/8/8/8/8/8/4K2R w K - 0 1 moves e1g1",  // the king is in check
      "4k3/8/8/8/8/8/8/RN2K3 w Q - 0 1 moves e1c1",   // a piece stands between
      "4k3/8/8/8/4b3/8/8/4K2R w - - 0 1 moves e1g1",  // no castling right
  };
  for (const char* position : refused) {
    SCOPED_TRACE(position);
    const std::string text = position;
    const CliResult result = uci("position fen " + text + "\ngo\n");
    const std::string move = text.substr(text.size() - 4);
    EXPECT_EQ(result.out, "info string move 1 \"" + move +
                              "\" is not legal here; no position until the next good position command\n"
                              "info string no position: the last position command was refused\nbestmove 0000\n");
  }
}

TEST(Uci, WriteFailureEndsWithStatusOne) {
  const CliResult result = runCliWithInput("uci >/dev/full", "uci\nisready\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "quirval-cli: cannot write to standard output: No space left on device\n");
}

TEST(Uci, UnreadableInputEndsWithStatusOne) {
  // A read that fails ends the input, said once with its reason: a directory, a closed descriptor, and
  // one opened for writing only, as nohup leaves it when started from a terminal.
  const std::pair<const char*, const char*> inputs[] = {
      {"</", "Is a directory"}, {"<&-", "Bad file descriptor"}, {"0>/dev/null", "Bad file descriptor"}};
  for (const auto& [redirection, reason] : inputs) {
    SCOPED_TRACE(redirection);
    const bool closed = std::string(redirection) == "<&-";
    const CliResult result = closed ? runCliWithStandardInputClosed("uci") : runCliRedirected("uci", redirection);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, std::string("quirval-cli: cannot read standard input: ") + reason + "\n");
  }
}

TEST(Uci, FinishedGamesAnswerNullMove) {
  const char* finished[] = {
      "position startpos moves f2f3 e7e5 g2g4 d8h4",  // checkmate
      "position fen k7/8/1Q6/8/8/8/8/7K b - - 0 1",   // stalemate
  };
  for (const char* position : finished) {
    SCOPED_TRACE(position);
    const CliResult result = uci(std::string(position) + "\ngo\n");
    EXPECT_TRUE(result.out.starts_with("info string no move: the game is over (")) << result.out;
    EXPECT_TRUE(result.out.ends_with(")\nbestmove 0000\n")) << result.out;
  }
  // A move after the end of the game is refused.
  const CliResult after = uci("position startpos moves f2f3 e7e5 g2g4 d8h4 a2a3\n");
  EXPECT_EQ(after.out,
            "info string move 5 \"a2a3\" comes after the end of the game (checkmate); no position until the next good "
            "position command\n");
}

TEST(Uci, AGuisGameGoesOnAfterAFourthOccurrence) {
  // The knights' round trip three times brings the start position back a fourth time: the game would
  // end there, chess does not. The engine answers as on that board set up directly (no book either),
  // and takes the moves that follow.
  const std::string fourth = "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8";
  const CliResult repeated = uci("position startpos moves " + fourth + "\ngo\n");
  const CliResult direct = uci("position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 7\ngo\n");
  EXPECT_TRUE(repeated.out.starts_with("info depth 3 nodes 420 ")) << repeated.out;
  EXPECT_EQ(answerLines(repeated.out), answerLines(direct.out));
  // The fifth occurrence and beyond, and a fourth one of black's position, all go on.
  const CliResult later = uci("position startpos moves " + fourth + " e2e4 e7e5\ngo\n" + "position startpos moves " +
                              fourth + " g1f3 g8f6 f3g1 f6g8 g1f3\ngo\n");
  const std::vector<std::string> lines = answerLines(later.out);
  ASSERT_EQ(lines.size(), 4u) << later.out;
  EXPECT_TRUE(lines[0].starts_with("info depth 3 nodes 864 ")) << lines[0];
  EXPECT_NE(lines[1], "bestmove 0000");
  EXPECT_TRUE(lines[2].starts_with("info depth 3 ")) << lines[2];
  EXPECT_NE(lines[3], "bestmove 0000");
}

TEST(Uci, EndOfInputEndsCleanly) {
  const char* inputs[] = {"", "isready", "go infinite\n", "position startpos moves e2e4\ngo"};
  const char* outputs[] = {"", "readyok\n", "", "info depth 3 nodes 620 time T pv e7e5\nbestmove e7e5\n"};
  for (size_t i = 0; i < std::size(inputs); ++i) {
    SCOPED_TRACE(inputs[i]);
    const CliResult result = uci(inputs[i]);
    EXPECT_EQ(result.exitCode, 0);
    std::string out;
    for (const std::string& line : answerLines(result.out)) out += line + "\n";
    EXPECT_EQ(out, outputs[i]);
    EXPECT_EQ(result.err, "");
  }
}

TEST(Uci, OverlongLineIsDroppedAndTheNextLineRead) {
  // Only a line whose command was read, and is not position, keeps the position: the GUI may be in
  // one that was not read.
  const std::string padding(70000, ' ');
  const std::string dropped = "info string line longer than 65536 characters ignored";
  const std::string noPosition = dropped + "; no position until the next good position command";
  struct Case {
    std::string line;
    std::string message;
    bool keepsPosition;
  };
  const Case cases[] = {
      {"isready" + padding, dropped, true},
      {"xyzzy isready " + padding + "position startpos", dropped, true},
      {"position startpos moves" + padding + "e2e4", noPosition, false},
      {padding + "position startpos moves e2e4", noPosition, false},  // its command lies past the cut
      {"xyzzy" + padding + "isready", noPosition, false},
      {std::string(65533, ' ') + "isready", noPosition, false},  // the command word is cut: "isr"
      {std::string(65536, 'x') + " isready", noPosition, false},
      {padding, noPosition, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 30));
    const CliResult result = uci("position startpos moves e2e4\n" + c.line + "\nisready\ngo\n");
    const std::vector<std::string> answer =
        c.keepsPosition
            ? std::vector<std::string>{c.message, "readyok", "info depth 3 nodes 620 time T pv e7e5", "bestmove e7e5"}
            : std::vector<std::string>{c.message, "readyok",
                                       "info string no position: the last position command was refused",
                                       "bestmove 0000"};
    EXPECT_EQ(answerLines(result.out), answer);
  }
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
    EXPECT_EQ(lastLine(engine.out), "bestmove " + think.out);
    EXPECT_TRUE(engine.out.starts_with("info depth 3 nodes ")) << engine.out;
  }
}

// ShowReason sends the explanation as one info string before bestmove (the words of think --explain
// on one line), only while it is on; a bad value leaves it as it was.
TEST(Uci, ShowReasonSaysWhyBeforeBestmove) {
  const CliResult result =
      uci("position startpos moves e2e4 e7e5 g1f3 b8c6 c2c3 f8e7 f1b5 e7f6 e1g1 g8e7 d2d3 e8g8 b1d2 d7d6 b5a4 c6b8 "
          "d3d4 e5d4 c3d4\n"
          "go\n"
          "setoption name ShowReason value true\n"
          "go\n"
          "setoption name ShowReason value yes\n"
          "position startpos moves e2e4\n"
          "go\n"
          "setoption name showreason value FALSE\n"
          "go\n");
  EXPECT_EQ(result.exitCode, 0);
  const std::string tieReason =
      "info string Quirval chose Be6 by its count, score 2: develops the bishop +1; moves a bishop +1. Be6 and Bg4 "
      "both scored 2; Quirval plays the first it considered. Next by score: Bg4 2: the same features; c5 1: the pawn "
      "has a piece diagonally ahead +1, the replies can take pieces worth 1 in all -1, own pawns diagonally behind "
      "the pawn +1, without develops the bishop +1 and moves a bishop +1; Ng6 1: moves a knight +1, without develops "
      "the bishop +1.";
  const std::string bookReason =
      "info string Quirval chose e5 from its opening book, line 6, King's Knight Opening (1. e4 e5 2. Nf3 Nc6). Its "
      "count alone would choose e6, 3; e5 scored 1: a pawn to the d- or e-file +1. Next by score: e6 3: own pawns "
      "diagonally behind the pawn +2, 2 more of its pieces than the opponent's watch the pawn's square +0.2; Nc6 2: develops the knight +1, moves a knight +1, without a pawn to the d- or e-file "
      "+1; Nf6 2: develops the knight +1, moves a knight +1, without a pawn to the d- or e-file +1.";
  expectLines(result.out, {"info depth 3 nodes 918 time T pv c8e6", "bestmove c8e6",
                           "info depth 3 nodes 918 time T pv c8e6", tieReason, "bestmove c8e6",
                           "info string setoption: ShowReason value \"yes\" is not true or false; it stays true",
                           "info depth 3 nodes 620 time T pv e7e5", bookReason, "bestmove e7e5",
                           "info depth 3 nodes 620 time T pv e7e5", "bestmove e7e5"});
}

TEST(Uci, FuzzerFindings) {
  // Sessions that once crashed the engine: a FEN game with a high move number.
  const char* sessions[] = {"position fen r3k2r/8/8/8/8/8/8/R3K2R b qK - 12 40\ngo\n"};
  for (const char* session : sessions) {
    SCOPED_TRACE(session);
    const CliResult result = uci(session);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(lastLine(result.out).starts_with("bestmove ") && lastLine(result.out).size() == 14) << result.out;
  }
}

// The first count moves of the game's own ranking after moves, from think --scores: the move it
// plays, then the others by score, equal scores in the legal list's order.
std::vector<std::string> rankingOf(const std::string& moves, size_t count) {
  const CliResult think = runCli("think --scores " + moves);
  EXPECT_EQ(think.exitCode, 0) << think.err;
  std::vector<std::string> lines = linesOf(think.out);
  std::vector<std::string> ranking{lines[0]};
  // (minus the score, the line): sorted, the highest score first, equal scores in the legal list's order.
  std::vector<std::pair<int, size_t>> scored;
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].substr(0, 4) != lines[0]) scored.emplace_back(-std::stoi(lines[i].substr(5)), i);
  }
  std::sort(scored.begin(), scored.end());
  for (const auto& [score, line] : scored) ranking.push_back(lines[line].substr(0, 4));
  ranking.resize(std::min(count, ranking.size()));
  return ranking;
}

// The info lines of a MultiPV answer for ranking, then its bestmove.
std::vector<std::string> multiPvLines(const std::vector<std::string>& ranking, long long nodes) {
  std::vector<std::string> lines;
  for (size_t k = 0; k < ranking.size(); ++k) {
    lines.push_back("info multipv " + std::to_string(k + 1) + " depth 3 nodes " + std::to_string(nodes) +
                    " time T pv " + ranking[k]);
  }
  lines.push_back("bestmove " + ranking[0]);
  return lines;
}

TEST(Uci, MultiPvNamesTheBestMovesOfTheGamesRanking) {
  // As a GUI's analysis sends it: the option, then positions analysed until stop, or to a depth.
  const CliResult result =
      uci("uci\n"
          "setoption name MultiPV value 3\n"
          "isready\n"
          "position startpos\n"  // the book's e2e4 first, though other moves score higher
          "go infinite\n"
          "isready\n"
          "stop\n"
          "position startpos moves d2d4 d7d5 c1f4 e7e6 e2e3\n"
          "go depth 12\n"
          "position startpos\n"
          "go searchmoves g1f3 b1c3 d2d4\n"  // ranked among those alone
          "position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\n"
          "go\n"
          "setoption name multipv value 500\n"  // more than the legal moves: each of them once
          "position fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1\n"
          "go\n"
          "setoption name MultiPV value 0\n"
          "setoption name MultiPV value 501\n"
          "setoption name MultiPV value 1\n"
          "position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\n"
          "go\n");
  EXPECT_EQ(result.exitCode, 0);
  std::vector<std::string> expected = {"id name QUIRVAL 0.2",
                                       "id author the Quirval developers",
                                       "option name MultiPV type spin default 1 min 1 max 500",
                                       "option name ShowReason type check default false",
                                       "uciok",
                                       "readyok",
                                       "readyok"};
  const std::vector<std::string> start = rankingOf("", 3);
  EXPECT_EQ(start[0], "e2e4");
  const std::vector<std::string> first = multiPvLines(start, 420);
  const std::vector<std::string> second = multiPvLines(rankingOf("d2d4 d7d5 c1f4 e7e6 e2e3", 3), 1249);
  expected.insert(expected.end(), first.begin(), first.end());
  expected.insert(expected.end(), second.begin(), second.end());
  expected.insert(expected.end(),
                  {"info multipv 1 depth 3 nodes 63 time T pv b1c3", "info multipv 2 depth 3 nodes 63 time T pv g1f3",
                   "info multipv 3 depth 3 nodes 63 time T pv d2d4", "bestmove b1c3",
                   // Only the move that mates says so.
                   "info multipv 1 depth 3 score mate 1 nodes 145 time T pv a1a8",
                   "info multipv 2 depth 3 nodes 145 time T pv a1a7", "info multipv 3 depth 3 nodes 145 time T pv a1a6",
                   "bestmove a1a8", "info multipv 1 depth 3 nodes 34 time T pv a7a8q",
                   "info multipv 2 depth 3 nodes 34 time T pv e1d2", "info multipv 3 depth 3 nodes 34 time T pv e1e2",
                   "info multipv 4 depth 3 nodes 34 time T pv e1f2", "info multipv 5 depth 3 nodes 34 time T pv e1d1",
                   "info multipv 6 depth 3 nodes 34 time T pv e1f1", "bestmove a7a8q",
                   "info string setoption: MultiPV value \"0\" is not a whole number from 1 to 500; it stays 500",
                   "info string setoption: MultiPV value \"501\" is not a whole number from 1 to 500; it stays 500",
                   // One move again: the line as without the option.
                   "info depth 3 score mate 1 nodes 145 time T pv a1a8", "bestmove a1a8"});
  expectLines(result.out, expected);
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
  EXPECT_EQ(lastLine(fromFen.out), "bestmove " + best + "\n");
}

}  // namespace
