// quirval-cli play: scripted sessions compared as transcripts, the board's styles, the ends of a
// session, and the computer's answers against think's over the bench's seeded games.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/splitmix64.h"
#include "chess/game_context.h"
#include "game/game_driver.h"
#include "rules/san.h"
#include "support/run_cli.h"
#include "support/text_lines.h"

namespace {

// A fresh folder of the test's own, removed with everything in it when the test is done.
struct TemporaryFolder {
  std::string path;
  TemporaryFolder() {
    char name[] = "/tmp/quirval-play-XXXXXX";
    path = mkdtemp(name) != nullptr ? name : "";
  }
  ~TemporaryFolder() {
    if (!path.empty()) std::filesystem::remove_all(path);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  std::string file(const std::string& name) const { return path + "/" + name; }
};

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// play with options and input, in locale (the C locale: ASCII), never on a terminal, keeping its
// unfinished game in stateHome.
CliResult playSessionKeptIn(const std::string& stateHome, const std::string& options, const std::string& input,
                            const char* locale = "C") {
  setenv("LC_ALL", locale, 1);
  setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
  return runCliWithInput("play " + options, input);
}

// The same with a state folder of its own, so that no game kept by another session shows.
CliResult playSession(const std::string& options, const std::string& input, const char* locale = "C") {
  const TemporaryFolder state;
  return playSessionKeptIn(state.path, options, input, locale);
}

// The day's date in a PGN record, which a transcript cannot know.
std::string withoutDate(std::string text) {
  const std::string tag = "[Date \"";
  const size_t start = text.find(tag);
  if (start != std::string::npos) text.replace(start, text.find('\n', start) - start, "[Date \"today\"]");
  return text;
}

constexpr const char* kIntro =
    "Quirval 0.2. Type a move such as e2e4 or Nf3, or help.\n"
    "New game: you play white, Quirval plays black.\n";

TEST(Play, TranscriptsOfScriptedSessions) {
  struct Case {
    const char* name;
    const char* options;
    std::string input;
    std::string transcript;
    int status = 0;  // 2 when a line was refused
  };
  // The fool's mate, played as white, to the prompt after the result.
  const std::string mated = std::string(kIntro) +
                            "Your move (white):\n"
                            "1. f3 You (white): pawn f2 to f3.\n"
                            "1... e6 Quirval (black): pawn e7 to e6.\n"
                            "Your move (white):\n"
                            "2. g4 You (white): pawn g2 to g4.\n"
                            "2... Qh4# Quirval (black): queen d8 to h4, checkmate.\n"
                            "ESCHEC ET MAT - checkmate, black wins\n"
                            "Result: 0-1\n"
                            "Type new, new black, auto, pgn or quit:\n";
  const Case cases[] = {
      {"a short game to mate", "--plain", "f2f3\ng4\nmoves\nNf3\nquit\n",
       mated + "Moves: 1. f3 e6 2. g4 Qh4#\n"
               "Type new, new black, auto, pgn or quit:\n"
               "\"Nf3\": The game is over.\n"
               "Type new, new black, auto, pgn or quit:\n",
       2},
      // auto after the end: a new game the computer plays on both sides, stopped by the line typed.
      {"auto after the end", "--plain", "f3\ng4\nauto\nmoves\nquit\n",
       mated + "New game: Quirval plays both sides; type a line or press Ctrl-C to stop.\n"
               "1. e4 Quirval (white): pawn e2 to e4.\n"
               "Automatic play stopped: you play black.\n"
               "Moves: 1. e4\n"
               "Your move (black):\n"},
      {"a game as black", "--black --plain", "e5\nb8-c6\n",
       "Quirval 0.2. Type a move such as e2e4 or Nf3, or help.\n"
       "New game: you play black, Quirval plays white.\n"
       "1. e4 Quirval (white): pawn e2 to e4.\n"
       "Your move (black):\n"
       "1... e5 You (black): pawn e7 to e5.\n"
       "2. Nf3 Quirval (white): knight g1 to f3.\n"
       "Your move (black):\n"
       "2... Nc6 You (black): knight b8 to c6.\n"
       "3. c3 Quirval (white): pawn c2 to c3.\n"
       "Your move (black):\n"},
      // Each refusal is one line, and the position stays: d4 is still white's move after them.
      {"refused lines", "--plain", "Nf3\nd4\nNd2\ne2e5\nd2d4\nd5\nNb1c3x\nO-O\n\n  \nd4\nnd2\n",
       std::string(kIntro) + "Your move (white):\n"
                             "1. Nf3 You (white): knight g1 to f3.\n"
                             "1... Nf6 Quirval (black): knight g8 to f6.\n"
                             "Your move (white):\n"
                             "2. d4 You (white): pawn d2 to d4.\n"
                             "2... d5 Quirval (black): pawn d7 to d5.\n"
                             "Your move (white):\n"
                             "\"Nd2\": More than one knight can go to d2: say Nfd2 or Nbd2.\n"
                             "Your move (white):\n"
                             "\"e2e5\": The pawn on e2 cannot go to e5 now.\n"
                             "Your move (white):\n"
                             "\"d2d4\": There is no piece on d2.\n"
                             "Your move (white):\n"
                             "\"d5\": No pawn can go to d5 now.\n"
                             "Your move (white):\n"
                             "\"Nb1c3x\": That is not a move: type one such as e2e4 or Nf3. Type help for the words.\n"
                             "Your move (white):\n"
                             "\"O-O\": Castling king side is not possible now.\n"
                             "Your move (white):\n"
                             "Your move (white):\n"
                             "Your move (white):\n"
                             "\"d4\": No pawn can go to d4 now.\n"
                             "Your move (white):\n"
                             "\"nd2\": More than one knight can go to d2: say Nfd2 or Nbd2.\n"
                             "Your move (white):\n",
       2},
      {"every word", "--plain",
       "help\nboard\nmoves\nlegal\ne4\nmoves\nnew black\npgn\nNEW\n Auto \nmoves\nlegal\nquit\nmoves\n",
       std::string(kIntro) +
           "Your move (white):\n"
           "Type a move as e2e4, e2-e4 or in SAN (Nf3, exd5, O-O, e8=Q), or one of these words:\n"
           "  help       this list\n"
           "  board      the board (in words with --plain)\n"
           "  moves      the game so far in SAN\n"
           "  legal      the legal moves in SAN\n"
           "  new        a new game, you play white\n"
           "  new black  a new game, you play black\n"
           "  auto       Quirval plays both sides until you type a line or press Ctrl-C\n"
           "  pgn        the game so far in PGN\n"
           "  why        why the last moves were played, by Quirval's count\n"
           "  show N     the board after half-move N (0: the start); show 12. after white's 12th move,\n"
           "             show 12... after black's\n"
           "  save FILE  the game's PGN into FILE (a file of its own: an existing one is left as it is)\n"
           "  load FILE  the first game of a PGN file, to look through or take up; load FILE N the Nth\n"
           "  resume     take up the game left unfinished last time\n"
           "  quit       the end (so is the end of input, Ctrl-D)\n"
           "Your move (white):\n"
           "Rank 8: black rook a8, black knight b8, black bishop c8, black queen d8, black king e8, black bishop "
           "f8, black knight g8, black rook h8. Rank 7: black pawn a7, black pawn b7, black pawn c7, black pawn d7, "
           "black pawn e7, black pawn f7, black pawn g7, black pawn h7. Rank 6: empty. Rank 5: empty. Rank 4: "
           "empty. Rank 3: empty. Rank 2: white pawn a2, white pawn b2, white pawn c2, white pawn d2, white pawn "
           "e2, white pawn f2, white pawn g2, white pawn h2. Rank 1: white rook a1, white knight b1, white bishop "
           "c1, white queen d1, white king e1, white bishop f1, white knight g1, white rook h1.\n"
           "Your move (white):\n"
           "No moves yet.\n"
           "Your move (white):\n"
           "Legal moves: a4 a3 b4 b3 c4 c3 d4 d3 e4 e3 f4 f3 g4 g3 h4 h3 Na3 Nc3 Nf3 Nh3\n"
           "Your move (white):\n"
           "1. e4 You (white): pawn e2 to e4.\n"
           "1... e5 Quirval (black): pawn e7 to e5.\n"
           "Your move (white):\n"
           "Moves: 1. e4 e5\n"
           "Your move (white):\n"
           "New game: you play black, Quirval plays white.\n"
           "1. e4 Quirval (white): pawn e2 to e4.\n"
           "Your move (black):\n"
           "[Event \"Quirval\"]\n"
           "[Site \"?\"]\n"
           "[Date \"today\"]\n"
           "[Round \"-\"]\n"
           "[White \"Quirval\"]\n"
           "[Black \"Player\"]\n"
           "[Result \"*\"]\n"
           "\n"
           "1. e4 *\n"
           "\n"
           "Your move (black):\n"
           "New game: you play white, Quirval plays black.\n"
           "Your move (white):\n"
           // auto hands this very turn to the computer; the line already typed then stops it.
           "1. e4 Quirval (white): pawn e2 to e4.\n"
           "Automatic play stopped: you play black.\n"
           "Moves: 1. e4\n"
           "Your move (black):\n"
           "Legal moves: Na6 Nc6 Nf6 Nh6 a6 a5 b6 b5 c6 c5 d6 d5 e6 e5 f6 f5 g6 g5 h6 h5\n"
           "Your move (black):\n"},
      // why before any move, then after the person's move and the computer's mate: a line each.
      {"why, in words", "--plain", "why\nf3\ng4\nwhy\n",
       std::string(kIntro) + "Your move (white):\n" +
           "No move yet: why tells why a move was played, once one is.\n" + mated.substr(std::string(kIntro).size()) +
           "Your g4 scored -99 by Quirval's count; it would have played c3, 2. Your g4: allows a mate in reply -99; "
           "own pawns diagonally behind the pawn +1; a pawn to the b- or g-file -1; 1 more of its pieces than the "
           "opponent's watch the pawn's square +0.1; rounded to a whole number -0.1. c3: own pawns diagonally behind "
           "the pawn +2; 3 more of its pieces than the opponent's watch the pawn's square +0.3; rounded to a whole "
           "number -0.3.\n"
           "Quirval chose Qh4# by its count, score 100: checks +1; mates +99. Next by score: Bb4 3: develops the "
           "bishop, a knight 3 squares in line +2, moves a bishop +1, without checks +1 and mates +99; Nc6 2: "
           "develops the knight +1, moves a knight +1, without checks +1 and mates +99; Be7 2: develops the bishop "
           "+1, moves a bishop +1, without checks +1 and mates +99.\n"
           "Type new, new black, auto, pgn or quit:\n"},
      // Under the board, the computer's first move: from the book, the count's choice beside it.
      {"why under the board", "--black --no-board", "why\n",
       "Quirval 0.2. Type a move such as e2e4 or Nf3, or help.\n"
       "New game: you play black, Quirval plays white.\n"
       "1. e4 Quirval (white): pawn e2 to e4.\n"
       "Your move (black):\n"
       "Quirval chose e4 from its opening book, which always opens 1. e4. Its count alone would choose e3, 3; e4 "
       "scored 1:\n"
       "  a pawn to the d- or e-file +1\n"
       "Next by score:\n"
       "  e3 3: own pawns diagonally behind the pawn +2, 2 more of its pieces than the opponent's watch the pawn's "
       "square +0.2\n"
       "  c3 2: own pawns diagonally behind the pawn +2, 3 more of its pieces than the opponent's watch the pawn's "
       "square +0.3, without a pawn to the d- or e-file +1\n"
       "  d3 2: own pawns diagonally behind the pawn +1, 2 more of its pieces than the opponent's watch the pawn's "
       "square +0.2\n"
       "Your move (black):\n"},
      // The end of input ends the game where it stands, a last line without its end of line read first.
      {"end of input", "--plain", "e4",
       std::string(kIntro) + "Your move (white):\n"
                             "1. e4 You (white): pawn e2 to e4.\n"
                             "1... e5 Quirval (black): pawn e7 to e5.\n"
                             "Your move (white):\n"},
      {"no input at all", "--plain", "", std::string(kIntro) + "Your move (white):\n"},
      // Lines as other systems send them, and outside text shown only quoted.
      {"odd lines", "--plain", "e4\r\n" + std::string(5000, 'x') + "\n\x1b[2J\xc3\xa9\nNf3\n",
       std::string(kIntro) +
           "Your move (white):\n"
           "1. e4 You (white): pawn e2 to e4.\n"
           "1... e5 Quirval (black): pawn e7 to e5.\n"
           "Your move (white):\n"
           "A line longer than 4096 characters was ignored.\n"
           "Your move (white):\n"
           "\"\\x1b[2J\\xc3\\xa9\": That is not a move: type one such as e2e4 or Nf3. Type help for the words.\n"
           "Your move (white):\n"
           "2. Nf3 You (white): knight g1 to f3.\n"
           "2... Nc6 Quirval (black): knight b8 to c6.\n"
           "Your move (white):\n",
       2},
      // The words too, in lines ended as on Windows.
      {"words in CRLF lines", "--plain", "moves\r\nhelp\r\nquit\r\ne4\r\n",
       std::string(kIntro) + "Your move (white):\n"
                             "No moves yet.\n"
                             "Your move (white):\n"
                             "Type a move as e2e4, e2-e4 or in SAN (Nf3, exd5, O-O, e8=Q), or one of these words:\n"
                             "  help       this list\n"
                             "  board      the board (in words with --plain)\n"
                             "  moves      the game so far in SAN\n"
                             "  legal      the legal moves in SAN\n"
                             "  new        a new game, you play white\n"
                             "  new black  a new game, you play black\n"
                             "  auto       Quirval plays both sides until you type a line or press Ctrl-C\n"
                             "  pgn        the game so far in PGN\n"
                             "  why        why the last moves were played, by Quirval's count\n"
                             "  show N     the board after half-move N (0: the start); show 12. after white's 12th move,\n"
                             "             show 12... after black's\n"
                             "  save FILE  the game's PGN into FILE (a file of its own: an existing one is left as it is)\n"
                             "  load FILE  the first game of a PGN file, to look through or take up; load FILE N the Nth\n"
                             "  resume     take up the game left unfinished last time\n"
                             "  quit       the end (so is the end of input, Ctrl-D)\n"
                             "Your move (white):\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliResult result = playSession(c.options, c.input);
    EXPECT_EQ(result.exitCode, c.status);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(withoutDate(result.out), c.transcript);
  }
}

// The half-moves a transcript announces, numbered as there: "1. e4", "1... e5".
std::vector<std::string> announcedMoves(const std::string& transcript) {
  std::vector<std::string> moves;
  for (const std::string& line : linesOf(transcript)) {
    std::istringstream words(line);
    std::string number, san, who, side;
    words >> number >> san >> who >> side;
    const bool numbered = !number.empty() && number[0] >= '1' && number[0] <= '9' && number.back() == '.';
    if (numbered && (who == "Quirval" || who == "You") && side.starts_with("(")) moves.push_back(number + " " + san);
  }
  return moves;
}

// The first half-moves of selfplay's game, numbered as play announces them.
std::vector<std::string> selfplayOpening(size_t count) {
  const CliResult selfplay = runCli("selfplay --max-plies " + std::to_string(count));
  std::istringstream words(selfplay.out.substr(0, selfplay.out.find('\n')));
  std::vector<std::string> uci;
  for (std::string move; words >> move;) uci.push_back(move);
  const std::vector<std::string_view> moves(uci.begin(), uci.end());
  std::vector<std::string> san;
  EXPECT_TRUE(sanOfMoves(moves, san));
  for (size_t k = 0; k < san.size(); ++k) san[k] = std::to_string(k / 2 + 1) + (k % 2 == 0 ? ". " : "... ") + san[k];
  return san;
}

TEST(Play, AutomaticPlayStopsAtATypedLine) {
  // The line is there before the game begins, so automatic play stops at its first pause, after one
  // move; every move shown is the self-play game's, and the line is then read at the person's turn.
  const CliResult result = playSession("--auto --plain", "moves\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out,
            "Quirval 0.2. Type a move such as e2e4 or Nf3, or help.\n"
            "New game: Quirval plays both sides; type a line or press Ctrl-C to stop.\n"
            "1. e4 Quirval (white): pawn e2 to e4.\n"
            "Automatic play stopped: you play black.\n"
            "Moves: 1. e4\n"
            "Your move (black):\n");
  // auto typed later, in a game as black: the computer's moves go on from there as in self-play.
  const CliResult later = playSession("--black --plain", "e5\nauto\nquit\n");
  const std::vector<std::string> shown = announcedMoves(later.out);
  const std::vector<std::string> game = selfplayOpening(shown.size());
  EXPECT_EQ(shown, game) << later.out;
  EXPECT_EQ(shown.size(), 4u);  // e4, the typed e5, Nf3, then black's move taken by auto
  EXPECT_NE(later.out.find("Automatic play stopped: you play "), std::string::npos) << later.out;
  EXPECT_EQ(later.out.find("Result: "), std::string::npos) << "stopped before the game's end";
}

// play --auto as a person watches it: each move stays shown a quarter second before the next turn.
// Between the first move and the fifth the program waits four times 250 ms, which it spends off the
// processor: its time alive less its processor time is at least that long, however fast or loaded
// the machine. The pauses are waited out by the clock, so nothing can make them shorter.
TEST(Play, AutomaticPlayWaitsAQuarterSecondAfterEachMove) {
  constexpr int32_t kMoves = 5;
  constexpr std::chrono::milliseconds kPause{250};
  setenv("LC_ALL", "C", 1);
  const TemporaryFolder state;
  setenv("XDG_STATE_HOME", state.path.c_str(), 1);
  int input[2], output[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(output), 0);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(input[0], 0);
    dup2(output[1], 1);
    close(input[1]);
    close(output[0]);
    execl(QUIRVAL_CLI_PATH, QUIRVAL_CLI_PATH, "play", "--auto", "--plain", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  close(output[1]);
  std::FILE* shown = fdopen(output[0], "r");
  ASSERT_NE(shown, nullptr);
  // The fifth move read, a line typed: automatic play stops and the line, quit, ends the program.
  std::string transcript;
  int32_t moves = 0;
  bool typed = false;
  char* line = nullptr;
  size_t capacity = 0;
  while (getline(&line, &capacity, shown) > 0) {
    transcript += line;
    const std::string_view shownLine(line);
    if (shownLine.find(" Quirval (") != std::string_view::npos) ++moves;
    if (!typed && (moves == kMoves || shownLine.starts_with("Result: "))) {
      typed = true;
      ASSERT_EQ(write(input[1], "quit\n", 5), 5);
    }
  }
  std::free(line);
  std::fclose(shown);
  close(input[1]);
  int status = 0;
  rusage usage{};
  ASSERT_EQ(wait4(child, &status, 0, &usage), child);
  const auto alive = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_GE(moves, kMoves) << transcript;
  EXPECT_NE(transcript.find("Automatic play stopped: you play "), std::string::npos) << transcript;
  const auto processor = std::chrono::seconds(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         std::chrono::microseconds(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  EXPECT_GE(alive - processor, (kMoves - 1) * kPause)
      << std::chrono::duration_cast<std::chrono::milliseconds>(alive).count() << " ms alive, "
      << std::chrono::duration_cast<std::chrono::milliseconds>(processor).count() << " ms on the processor";
}

TEST(Play, BoardStyles) {
  const std::string asciiStart =
      "  a b c d e f g h\n"
      "8 r n b q k b n r 8\n"
      "7 p p p p p p p p 7\n"
      "6 . . . . . . . . 6\n"
      "5 . . . . . . . . 5\n"
      "4 . . . . . . . . 4\n"
      "3 . . . . . . . . 3\n"
      "2 P P P P P P P P 2\n"
      "1 R N B Q K B N R 1\n"
      "  a b c d e f g h\n";
  // After 1. e4, seen from black's side; without colour a '*' follows the last move's squares.
  const std::string unicodeAsBlack =
      "  h g f e d c b a\n"
      "1 \u2656 \u2658 \u2657 \u2654 \u2655 \u2657 \u2658 \u2656 1\n"
      "2 \u2659 \u2659 \u2659 \u00b7*\u2659 \u2659 \u2659 \u2659 2\n"
      "3 \u00b7 \u00b7 \u00b7 \u00b7 \u00b7 \u00b7 \u00b7 \u00b7 3\n"
      "4 \u00b7 \u00b7 \u00b7 \u2659*\u00b7 \u00b7 \u00b7 \u00b7 4\n"
      "5 \u00b7 \u00b7 \u00b7 \u00b7 \u00b7 \u00b7 \u00b7 \u00b7 5\n"
      "6 \u00b7 \u00b7 \u00b7 \u00b7 \u00b7 \u00b7 \u00b7 \u00b7 6\n"
      "7 \u265f \u265f \u265f \u265f \u265f \u265f \u265f \u265f 7\n"
      "8 \u265c \u265e \u265d \u265a \u265b \u265d \u265e \u265c 8\n"
      "  h g f e d c b a\n";
  struct Case {
    const char* options;
    const char* locale;
    std::string board;  // the first board shown after the first half-move's line
  };
  const Case cases[] = {
      {"--ascii", "C.UTF-8", asciiStart},
      {"", "C", asciiStart},
      {"--black --unicode", "C", unicodeAsBlack},
      {"--black", "C.UTF-8", unicodeAsBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.options) + " in " + c.locale);
    const CliResult result = playSession(c.options, "", c.locale);
    EXPECT_EQ(result.exitCode, 0);
    // The new game's board, then (as black) the computer's first move and the board after it.
    const size_t start = result.out.find(".\n", result.out.find("New game: ")) + 2;
    const size_t after = result.out.find("1. e4 Quirval (white): pawn e2 to e4.\n");
    const size_t board = after == std::string::npos ? start : result.out.find('\n', after) + 1;
    EXPECT_EQ(result.out.substr(board, c.board.size()), c.board) << result.out;
    // Not a terminal: no escape sequence at all.
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
  }
  // The status's dash follows the style too.
  EXPECT_NE(playSession("--unicode --no-board", "f3\ng4\n").out.find("ESCHEC ET MAT \u2014 checkmate, black wins\n"),
            std::string::npos);
  // --no-board draws a board only when asked for one.
  const CliResult noBoard = playSession("--no-board", "e4\nboard\n");
  EXPECT_EQ(noBoard.out, std::string(kIntro) +
                             "Your move (white):\n"
                             "1. e4 You (white): pawn e2 to e4.\n"
                             "1... e5 Quirval (black): pawn e7 to e5.\n"
                             "Your move (white):\n"
                             "  a b c d e f g h\n"
                             "8 r n b q k b n r 8\n"
                             "7 p p p p .*p p p 7\n"
                             "6 . . . . . . . . 6\n"
                             "5 . . . . p*. . . 5\n"
                             "4 . . . . P . . . 4\n"
                             "3 . . . . . . . . 3\n"
                             "2 P P P P . P P P 2\n"
                             "1 R N B Q K B N R 1\n"
                             "  a b c d e f g h\n"
                             "Your move (white):\n");
}

TEST(Play, BadOptionsExitTwoWithOneLine) {
  struct Case {
    const char* options;
    const char* message;
  };
  const Case cases[] = {
      {"--white", "quirval-cli: unknown option \"--white\"\n"},
      {"e2e4", "quirval-cli: play takes no moves, only its options; got \"e2e4\"\n"},
      {"--black --auto", "quirval-cli: --black and --auto do not go together: with --auto Quirval plays both sides\n"},
      {"--ascii --unicode", "quirval-cli: --ascii and --unicode do not go together\n"},
      {"--keep --no-keep", "quirval-cli: --keep and --no-keep do not go together\n"},
  };
  for (const Case& c : cases) {
    const CliResult result = playSession(c.options, "e4\n");
    EXPECT_EQ(result.exitCode, 2) << c.options;
    EXPECT_EQ(result.out, "") << c.options;
    EXPECT_EQ(result.err, c.message) << c.options;
  }
}

TEST(Play, WriteErrorsAndAClosedPipe) {
  const CliResult full = playSession("--plain >/dev/full", "e4\nmoves\n");
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_EQ(full.err, "quirval-cli: cannot write to standard output: No space left on device\n");
  const ClosedPipeRun closed = runCliIntoClosedPipe({"play", "--plain"}, "e4\nmoves\n");
  EXPECT_TRUE(WIFSIGNALED(closed.waitStatus) && WTERMSIG(closed.waitStatus) == SIGPIPE) << closed.waitStatus;
  EXPECT_EQ(closed.err, "");
}

// save, load and show, as a script types them: the PGN written whole into a file of its own, an
// existing file left alone, the game loaded back and looked through at its half-moves.
TEST(Play, SaveLoadAndShow) {
  const TemporaryFolder folder;
  const std::string saved = folder.file("game.pgn");
  writeFile(folder.file("taken.pgn"), "mine\n");
  const CliResult first = playSession("--plain", "e4\nNf3\nsave " + saved + "\nsave " + saved + "\nsave " +
                                                     folder.file("taken.pgn") + "\nsave " + folder.file("no/such.pgn") +
                                                     "\nquit\n");
  EXPECT_EQ(first.exitCode, 1) << "a save failed";
  const std::string quoted = "\"" + saved + "\"";
  EXPECT_NE(first.out.find("Saved to " + quoted + ": 4 half-moves.\n"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("Saved to " + quoted + ": 4 half-moves, in place of the earlier save.\n"), std::string::npos);
  EXPECT_NE(first.out.find("already exists and is left as it is"), std::string::npos);
  EXPECT_NE(first.out.find("/no/such.pgn\": No such file or directory.\n"), std::string::npos);
  EXPECT_EQ(fileText(folder.file("taken.pgn")), "mine\n");
  EXPECT_EQ(withoutDate(fileText(saved)),
            "[Event \"Quirval\"]\n[Site \"?\"]\n[Date \"today\"]\n[Round \"-\"]\n[White \"Player\"]\n"
            "[Black \"Quirval\"]\n[Result \"*\"]\n\n1. e4 e5 2. Nf3 Nc6 *\n\n");
  // Nothing but the saved file is left in the folder: no temporary file stays.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 2);

  // Loaded back, in a new session: the person plays white again, whose turn it is.
  const CliResult loaded =
      playSession("--plain", "load " + saved + "\nshow 0\nshow 3\nshow 2.\nshow 1...\nshow 5\nshow 2..\nmoves\n");
  EXPECT_EQ(loaded.exitCode, 2) << "show 5 and show 2.. were refused";
  const std::string rank8 = "Rank 8: black rook a8, black knight b8, black bishop c8, black queen d8, black king e8, ";
  for (const std::string& expected : std::vector<std::string>{
           "Taken up: game 1 of " + quoted +
            ", 4 half-moves, the last 2... Nc6; white to move; you play white, Quirval plays black.\nYour move (white):\n",
           "The start: " + rank8, "After 2. Nf3 (half-move 3): Rank 8:", "After 1... e5 (half-move 2): Rank 8:",
        std::string("No such half-move: the game has 4 half-moves: show 0 to 4, or N. after white's Nth move, N... "
                    "after black's.\n"),
        std::string("\"2..\" is not a half-move: "), std::string("Moves: 1. e4 e5 2. Nf3 Nc6\n")}) {
    EXPECT_NE(loaded.out.find(expected), std::string::npos) << expected << "\n" << loaded.out;
  }
  // show 2. and show 3 are the same board.
  const size_t third = loaded.out.find("After 2. Nf3 (half-move 3): ");
  const std::string board = loaded.out.substr(third + 28, loaded.out.find('\n', third) - third - 28);
  EXPECT_NE(board.find("white knight f3"), std::string::npos) << board;
  EXPECT_NE(loaded.out.find(board, third + 28 + board.size()), std::string::npos);

  // A board drawn: the move's squares marked after show, in the style of the game's board.
  const CliResult drawn = playSession("--ascii --no-board", "load " + saved + "\nshow 1\n");
  EXPECT_NE(drawn.out.find("After 1. e4 (half-move 1):\n  a b c d e f g h\n8 r n b q k b n r 8\n7 p p p p p p p p 7\n"
                           "6 . . . . . . . . 6\n5 . . . . . . . . 5\n4 . . . . P*. . . 4\n3 . . . . . . . . 3\n"
                           "2 P P P P .*P P P 2\n"),
            std::string::npos)
      << drawn.out;
  EXPECT_EQ(drawn.exitCode, 0);
}

// A file of several games: the first taken, the others listed, load FILE N for another.
TEST(Play, SeveralGamesInAFile) {
  const TemporaryFolder folder;
  const std::string file = folder.file("two.pgn");
  writeFile(file, "[White \"Ann\"]\n[Black \"Quirval\"]\n\n1. e4 e5 *\n\n[White \"Quirval\"]\n[Black \"Bo\"]\n\n"
                  "1. f3 e5 2. g4 Qh4# 0-1\n");
  const CliResult result = playSession("--plain", "load " + file + " 2\nshow 4\nsave " + folder.file("x.pgn") + "\n");
  EXPECT_EQ(result.exitCode, 0) << result.out;
  const std::string quoted = "\"" + file + "\"";
  EXPECT_NE(result.out.find(quoted + " holds 2 games; load " + file + " N takes the Nth:\n  1. \"Ann\" - \"Quirval\", "
                                     "*, 1 move\n  2. \"Quirval\" - \"Bo\", 0-1, 2 moves\n"
                                     "Taken up: game 2 of " + quoted + ", 4 half-moves, ended: checkmate, black wins. "
                                     "Type show N, moves or pgn to look through it.\nResult: 0-1\n"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("After 2... Qh4# (half-move 4): "), std::string::npos);
  EXPECT_NE(fileText(folder.file("x.pgn")).find("1. f3 e5 2. g4 Qh4# 0-1\n"), std::string::npos);
  // The first game, from the command line, taken up where white is to move.
  const CliResult fromCommandLine = playSession("--plain " + file, "moves\n");
  EXPECT_NE(fromCommandLine.out.find("Taken up: game 1 of " + quoted + ", 2 half-moves, the last 1... e5; white to move; "
                                     "you play white, Quirval plays black.\n"),
            std::string::npos)
      << fromCommandLine.out;
  const CliResult third = playSession("--plain --load " + file + " --game 3", "");
  EXPECT_EQ(third.exitCode, 2);
  EXPECT_NE(third.out.find(quoted + " holds 2 games, not a game 3.\n"), std::string::npos) << third.out;
}

// Games the rules cannot hold are refused with the half-move and the reason, from the command line
// and from the word load; the current game stays.
TEST(Play, GamesTheRulesCannotHoldAreRefused) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"1. e4 d5 2. exd5 c6 3. dxc6 Nf6 4. cxb7 Nbd7 5. bxa8=N *",
       "half-move 9, 5. bxa8=N: In this game a pawn always becomes a queen."},
      {"1. d4 d5 2. c4 Bf5 3. Nc3 e6 4. Bf4 Nc6 5. Qb3 Nf6 6. O-O-O *",
       "half-move 11, 6. O-O-O: Chess allows this castling here, but the game's castling also wants the rook and every "
       "square up to it unattacked."},
      {"1. f3 e5 2. g4 Qh4# 3. e4 0-1", "half-move 5, 3. e4: It comes after the end of the game (checkmate)."},
      {"[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNNQKBNR w KQkq - 0 1\"]\n*",
       "the FEN tag: white has 3 knights, which only an underpromotion gives, and the game always promotes to a queen."},
  };
  const TemporaryFolder folder;
  const std::string file = folder.file("refused.pgn");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    writeFile(file, std::string(c.text) + "\n");
    const std::string line = "Cannot take up game 1 of \"" + file + "\": " + c.reason + "\n";
    const CliResult fromCommandLine = playSession("--plain " + file, "e4\n");
    EXPECT_EQ(fromCommandLine.exitCode, 2);
    EXPECT_EQ(fromCommandLine.out, "Quirval 0.2. Type a move such as e2e4 or Nf3, or help.\n" + line);
    const CliResult typed = playSession("--plain", "e4\nload " + file + "\nmoves\n");
    EXPECT_EQ(typed.exitCode, 2);
    EXPECT_NE(typed.out.find(line + "Your move (white):\nMoves: 1. e4 e5\n"), std::string::npos) << typed.out;
  }
}

// A game taken up where the computer is to move: its move is think's on the same moves, from a new
// game and from a FEN start.
TEST(Play, AGameTakenUpPlaysAsThink) {
  const TemporaryFolder folder;
  struct Case {
    const char* pgn;
    const char* thinkArguments;
  };
  const Case cases[] = {
      {"[White \"Player\"]\n[Black \"Quirval\"]\n\n1. d4 Nf6 2. c4 *\n", "d2d4 g8f6 c2c4"},
      {"[White \"Quirval\"]\n[Black \"Player\"]\n\n1. e4 c5 2. Nf3 d6 3. d4 cxd4 *\n", "e4 c5 Nf3 d6 d4 cxd4"},
      {"[White \"Player\"]\n[Black \"Quirval\"]\n[FEN \"r3k2r/ppp2ppp/2n5/3q4/3P4/2N5/PP3PPP/R2QK2R w KQkq - 0 12\"]\n\n"
       "12. Nxd5 *\n",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pgn);
    const std::string file = folder.file("up.pgn");
    writeFile(file, c.pgn);
    const CliResult think = runCli("think --pgn " + file);
    ASSERT_EQ(think.exitCode, 0) << think.err;
    if (c.thinkArguments != nullptr) {
      EXPECT_EQ(runCli(std::string("think ") + c.thinkArguments).out, think.out);
    }
    const CliResult played = playSession("--plain " + file, "moves\n");
    EXPECT_EQ(played.exitCode, 0) << played.out;
    // The announced move in from-to: the last "Moves:" line's last move, read back with legal.
    const size_t at = played.out.rfind("Moves: ");
    ASSERT_NE(at, std::string::npos) << played.out;
    const std::string moves = played.out.substr(at, played.out.find('\n', at) - at);
    const std::string lastSan = moves.substr(moves.rfind(' ') + 1);
    const CliResult fromTo = runCli("state --pgn " + file + " " + lastSan);
    ASSERT_EQ(fromTo.exitCode, 0) << lastSan << ": " << fromTo.err;
    EXPECT_EQ(fromTo.out, runCli("state --pgn " + file + " " + think.out.substr(0, 4)).out) << lastSan;
  }
}

// The unfinished game kept in $XDG_STATE_HOME/quirval/: after every half-move, said at the next start,
// taken up by resume or --resume, removed at the game's end. --keep keeps it as a terminal's input would.
TEST(Play, TheUnfinishedGameIsKeptAndTakenUp) {
  const TemporaryFolder state;
  const std::string kept = state.file("quirval/unfinished.pgn");
  EXPECT_EQ(playSessionKeptIn(state.path, "--plain --keep", "e4\n").exitCode, 0);
  ASSERT_TRUE(std::filesystem::exists(kept));
  EXPECT_EQ(std::filesystem::status(state.file("quirval")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  EXPECT_NE(fileText(kept).find("\n1. e4 e5 *\n"), std::string::npos) << fileText(kept);

  const CliResult resumed = playSessionKeptIn(state.path, "--plain --keep", "resume\nf3\n");
  EXPECT_NE(resumed.out.find("An unfinished game is kept (2 half-moves, you play white): type resume to take it up; a "
                             "move here starts a new game in its place.\nNew game: you play white, Quirval plays "
                             "black.\nYour move (white):\nTaken up: the kept game, 2 half-moves, the last 1... e5; "
                             "white to move; you play white, Quirval plays black.\nYour move (white):\n2. f3 You"),
            std::string::npos)
      << resumed.out;
  EXPECT_NE(fileText(kept).find("\n1. e4 e5 2. f3 "), std::string::npos);

  // A new game as black replaces it after its first half-move; --resume takes that one up, as black.
  EXPECT_EQ(playSessionKeptIn(state.path, "--black --plain --keep", "").exitCode, 0);
  const CliResult asBlack = playSessionKeptIn(state.path, "--plain --keep --resume", "moves\n");
  EXPECT_NE(asBlack.out.find("\nTaken up: the kept game, 1 half-move, the last 1. e4; black to move; you play black, "
                             "Quirval plays white.\nYour move (black):\nMoves: 1. e4\n"),
            std::string::npos)
      << asBlack.out;
  // A game played to its end removes it.
  EXPECT_NE(playSessionKeptIn(state.path, "--plain --keep", "f3\ng4\n").out.find("Result: 0-1"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(kept));
  const CliResult none = playSessionKeptIn(state.path, "--plain --keep --resume", "");
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_EQ(none.err, "quirval-cli: --resume: no unfinished game is kept in \"" + kept + "\"\n");
  const CliResult nothingToResume = playSessionKeptIn(state.path, "--plain --keep", "resume\n");
  EXPECT_EQ(nothingToResume.exitCode, 2);
  EXPECT_NE(nothingToResume.out.find("No unfinished game of an earlier session is kept.\n"), std::string::npos);
}

// Where the game is kept: XDG_STATE_HOME when absolute, else ~/.local/state (a relative
// XDG_STATE_HOME is ignored); nowhere without HOME, or when its lock cannot be taken, said once.
TEST(Play, WhereTheGameIsKept) {
  const TemporaryFolder home;
  const char* before = std::getenv("HOME");
  const std::string savedHome = before != nullptr ? before : "";
  setenv("LC_ALL", "C", 1);
  setenv("HOME", home.path.c_str(), 1);
  setenv("XDG_STATE_HOME", "relative/state", 1);
  const CliResult relative = runCliWithInput("play --plain --keep", "e4\n");
  EXPECT_TRUE(std::filesystem::exists(home.file(".local/state/quirval/unfinished.pgn"))) << relative.out;
  EXPECT_FALSE(std::filesystem::exists("relative"));
  unsetenv("HOME");
  unsetenv("XDG_STATE_HOME");
  const CliResult homeless = runCliWithInput("play --plain --keep", "e4\nd4\n");
  if (before != nullptr) setenv("HOME", savedHome.c_str(), 1);
  EXPECT_EQ(homeless.exitCode, 0);
  EXPECT_TRUE(homeless.out.starts_with("Quirval 0.2. Type a move such as e2e4 or Nf3, or help.\n"
                                       "No unfinished game can be kept: HOME is not set.\n"
                                       "New game: you play white, Quirval plays black.\n"))
      << homeless.out;
  EXPECT_EQ(homeless.out.find("kept", homeless.out.find("New game")), std::string::npos) << "said once";

  // A lock that cannot be taken keeps nothing, said once at the start.
  const TemporaryFolder state;
  std::filesystem::create_directories(state.file("quirval/unfinished.lock"));
  const CliResult unlockable = playSessionKeptIn(state.path, "--plain --keep", "e4\nd4\n");
  EXPECT_EQ(unlockable.exitCode, 0);
  const std::string cannot = "The game cannot be kept in \"" + state.file("quirval/unfinished.pgn") + "\": its lock \"" +
                             state.file("quirval/unfinished.lock") + "\": Is a directory.\nNew game:";
  EXPECT_NE(unlockable.out.find(cannot), std::string::npos) << unlockable.out;
  EXPECT_EQ(unlockable.out.find("kept", unlockable.out.find("New game")), std::string::npos) << "said once";
  EXPECT_FALSE(std::filesystem::exists(state.file("quirval/unfinished.pgn")));
}

// A script's moves (input that is no terminal) never change a kept game: not by a move, not by a
// game played to its end; resume still takes it up. --no-keep keeps nothing on a terminal either.
TEST(Play, AScriptNeverReplacesAKeptGame) {
  const TemporaryFolder state;
  const std::string kept = state.file("quirval/unfinished.pgn");
  ASSERT_EQ(playSessionKeptIn(state.path, "--plain --keep", "e4\n").exitCode, 0);
  const std::string keptText = fileText(kept);
  ASSERT_NE(keptText.find("\n1. e4 e5 *\n"), std::string::npos) << keptText;
  struct Case {
    const char* options;
    const char* input;
    const char* shown;  // a line the session shows after the start
  };
  const Case cases[] = {
      {"--plain", "d4\n", "1... Nf6 Quirval (black): knight g8 to f6.\n"},
      {"--plain", "f3\ng4\n", "Result: 0-1\n"},
      {"--plain", "resume\nNf3\n", "2... Nc6 Quirval (black): knight b8 to c6.\n"},
      {"--plain --no-keep", "d4\n", "1... Nf6 Quirval (black): knight g8 to f6.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.options) + " " + c.input);
    const CliResult result = playSessionKeptIn(state.path, c.options, c.input);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("An unfinished game is kept (2 half-moves, you play white): type resume to take it "
                              "up; this session keeps nothing, so it stays as it is.\nNew game:"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find(c.shown), std::string::npos) << result.out;
    EXPECT_EQ(fileText(kept), keptText);
  }
  // Where nothing was kept, a script makes nothing: not even the folder.
  const TemporaryFolder fresh;
  EXPECT_EQ(playSessionKeptIn(fresh.path, "--plain", "e4\n").exitCode, 0);
  EXPECT_TRUE(std::filesystem::is_empty(fresh.path));
}

// play running beside the test, which holds the other ends of its standard input and output: the test
// reads what it says up to the line it waits for, so two sessions' order is the pipes', never a clock's.
struct LiveSession {
  pid_t pid = -1;
  int input = -1;   // the writing end of its standard input
  int output = -1;  // the reading end of its standard output
  std::string said;
  size_t readTo = 0;  // where the next readUntil looks from

  explicit LiveSession(const std::vector<std::string>& args) {
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0) return;
    if (pipe2(out, O_CLOEXEC) != 0) {
      close(in[0]);
      close(in[1]);
      return;
    }
    std::vector<char*> argv{const_cast<char*>(QUIRVAL_CLI_PATH)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid = fork();
    if (pid == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      execv(QUIRVAL_CLI_PATH, argv.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    input = in[1];
    output = out[0];
  }
  ~LiveSession() {
    endAbruptly();
    if (input >= 0) close(input);
    if (output >= 0) close(output);
  }
  LiveSession(const LiveSession&) = delete;
  LiveSession& operator=(const LiveSession&) = delete;

  bool type(const std::string& line) {
    const std::string text = line + "\n";
    return write(input, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }
  // Reads until text is said after what was waited for before; false at the end of its output, or
  // when nothing comes for a minute (a hung session, failed rather than waited on forever).
  bool readUntil(const std::string& text) {
    for (;;) {
      if (const size_t at = said.find(text, readTo); at != std::string::npos) {
        readTo = at + text.size();
        return true;
      }
      pollfd ready{output, POLLIN, 0};
      if (poll(&ready, 1, 60000) != 1) return false;
      char buffer[4096];
      const ssize_t count = read(output, buffer, sizeof buffer);
      if (count <= 0) return false;
      said.append(buffer, static_cast<size_t>(count));
    }
  }
  // SIGKILL: no exit code of its own runs, as when a terminal's window is closed on it.
  void endAbruptly() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
};

// Two play sessions at once in one state folder: the first keeps its game and holds the place; the
// second says once that its game is not kept, and neither replaces nor removes the first's, even when
// its own game ends. Once the first is gone, however it ended, the next session keeps its game again.
TEST(Play, OneSessionAtATimeKeepsItsGame) {
  const TemporaryFolder state;
  const std::string kept = state.file("quirval/unfinished.pgn");
  setenv("LC_ALL", "C", 1);
  setenv("XDG_STATE_HOME", state.path.c_str(), 1);
  LiveSession first({"play", "--plain", "--keep"});
  ASSERT_GT(first.pid, 0);
  ASSERT_TRUE(first.readUntil("Your move (white):\n")) << first.said;
  ASSERT_TRUE(first.type("e4"));
  ASSERT_TRUE(first.readUntil("1... e5 Quirval (black): pawn e7 to e5.\nYour move (white):\n")) << first.said;
  const std::string firstsGame = fileText(kept);
  ASSERT_NE(firstsGame.find("\n1. e4 e5 *\n"), std::string::npos) << firstsGame;

  const std::string notKept =
      "Another quirval-cli play keeps its game in \"" + kept + "\"; this game is not kept.\n";
  const CliResult second = playSessionKeptIn(state.path, "--plain --keep", "resume\nf3\ng4\n");
  EXPECT_EQ(second.exitCode, 2) << "resume is refused";
  EXPECT_TRUE(second.out.starts_with("Quirval 0.2. Type a move such as e2e4 or Nf3, or help.\n" + notKept +
                                     "New game: you play white, Quirval plays black.\n"))
      << second.out;
  EXPECT_EQ(second.out.find(notKept, notKept.size()), std::string::npos) << "said once";
  EXPECT_NE(second.out.find("Your move (white):\nAnother quirval-cli play keeps its game in \"" + kept +
                            "\": it goes on there, not here.\nYour move (white):\n"),
            std::string::npos)
      << second.out;
  EXPECT_NE(second.out.find("Result: 0-1\n"), std::string::npos) << second.out;
  EXPECT_EQ(fileText(kept), firstsGame);
  const CliResult secondResumed = playSessionKeptIn(state.path, "--plain --keep --resume", "");
  EXPECT_EQ(secondResumed.exitCode, 2);
  EXPECT_EQ(secondResumed.err, "quirval-cli: --resume: another quirval-cli play keeps its game in \"" + kept +
                                   "\": it goes on there, not here\n");

  // The first still keeps its game after each half-move, then ends without a word.
  ASSERT_TRUE(first.type("Nf3"));
  ASSERT_TRUE(first.readUntil("2... Nc6 Quirval (black): knight b8 to c6.\nYour move (white):\n")) << first.said;
  EXPECT_NE(fileText(kept).find("\n1. e4 e5 2. Nf3 Nc6 *\n"), std::string::npos) << fileText(kept);
  first.endAbruptly();
  const CliResult next = playSessionKeptIn(state.path, "--plain --keep", "resume\nd4\n");
  EXPECT_EQ(next.exitCode, 0);
  EXPECT_NE(next.out.find("An unfinished game is kept (4 half-moves, you play white): type resume to take it up; a "
                          "move here starts a new game in its place.\n"),
            std::string::npos)
      << next.out;
  EXPECT_NE(fileText(kept).find("\n1. e4 e5 2. Nf3 Nc6 3. d4 "), std::string::npos) << fileText(kept);
}

TEST(Play, StandardInputThatCannotBeRead) {
  // A folder, and a closed descriptor that nothing preloaded (a build under faketime) can take first.
  const CliResult results[] = {runCliRedirected("play --plain", "< /"), runCliWithStandardInputClosed("play --plain")};
  for (const CliResult& result : results) {
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("quirval-cli: cannot read standard input: "), std::string::npos) << result.err;
  }
}

TEST(Play, HelpOfItsOwn) {
  const CliResult help = runCli("play --help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("usage: quirval-cli play ")) << help.out;
  for (const char* told : {"--black", "--auto", "--ascii", "--unicode", "--no-board", "--plain", "--resume", "--load",
                           "--game", "--keep", "--no-keep", "only when standard input is a\nterminal",
                           "exit status: 0", "'*'", "'+'", "unfinished.pgn"}) {
    EXPECT_NE(help.out.find(told), std::string::npos) << told;
  }
  EXPECT_EQ(help.out.find("commands:"), std::string::npos) << "the whole tool's usage";
}

// A checking move that ends the game in a draw is still said to give check; the king in check is
// marked on a board without colour.
TEST(Play, CheckInADrawnEnd) {
  const TemporaryFolder folder;
  const std::string file = folder.file("perpetual.pgn");
  writeFile(file, "[White \"Player\"]\n[Black \"Quirval\"]\n[FEN \"8/6pk/8/7Q/8/8/8/K7 b - - 0 1\"]\n\n*\n");
  const CliResult result = playSession("--ascii --no-board " + file, "Qe8\nQh5\nQe8\nQh5\nQe8\nQh5\nboard\n");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.out.find("7. Qh5+ You (white): queen e8 to h5, check.\nPARTIE REMISE - draw by repetition, a draw\n"
                            "Result: 1/2-1/2\n"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("8 . . . . .*. . . 8\n7 . . . . . . p k+7\n6 . . . . . . . . 6\n5 . . . . . . . Q*5\n"),
            std::string::npos)
      << result.out;
}

// moves and legal wrap at the terminal's width (80 when there is none) between moves, a move number
// kept with its moves; --plain keeps one line per event.
TEST(Play, LongListsWrapBetweenMoves) {
  const TemporaryFolder folder;
  const std::string file = folder.file("long.pgn");
  writeFile(file, runCli("selfplay --pgn --max-plies 90").out);
  const CliResult wrapped = playSession("--no-board --auto " + file, "moves\n");
  const CliResult plain = playSession("--plain --auto " + file, "moves\n");
  const std::string oneLine = plain.out.substr(plain.out.rfind("Moves: "));
  std::string joined;
  const std::string shown = wrapped.out.substr(wrapped.out.rfind("Moves: "));
  size_t lines = 0;
  for (const std::string& line : linesOf(shown.substr(0, shown.find("Your move")))) {
    ++lines;
    EXPECT_LE(line.size(), 80u) << line;
    joined += joined.empty() ? line : " " + line.substr(line.find_first_not_of(' '));
    // Every line starts with a move number: none is cut between a number and its moves.
    const std::string rest = line.substr(line.find_first_not_of(' ', line.starts_with("Moves:") ? 6 : 0));
    EXPECT_TRUE(rest[0] >= '1' && rest[0] <= '9' && rest.find(". ") < 5) << line;
  }
  EXPECT_GT(lines, 3u);
  EXPECT_EQ(joined + "\n", oneLine.substr(0, oneLine.find('\n') + 1));
}

// A game of bench's corpus: the computer against the random mover seeded with seed, which plays black
// for odd seeds, for at most 300 half-moves, each turn analysed as the game does.
struct SeededGame {
  std::vector<std::string> moves;
  int32_t randomSide = 0;
};

SeededGame benchGame(int32_t seed) {
  constexpr int32_t kPlies = 300;
  SeededGame game;
  game.randomSide = seed % 2;
  SplitMix64 random{static_cast<uint64_t>(seed)};
  GameContext ctx;
  initGameContext(ctx);
  startNewGame(ctx);
  for (;;) {
    beginTurn(ctx);
    if (isGameOver(statusOf(ctx)) || ctx.plyCount >= kPlies) return game;
    analyseTurn(ctx);
    std::string move = ctx.chosenMove;
    if (ctx.sideToMove == sideOfNumber(game.randomSide)) {
      move = moveAt(ctx.rootMoves, 1 + randomBelow(random, moveCount(ctx.rootMoves)));
    }
    playTurnMove(ctx, move);
    releaseTurnAnalysis(ctx);
    game.moves.push_back(move);
  }
}

TEST(Play, AnswersAreThinksOverTheBenchsSeededGames) {
  for (int32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const SeededGame game = benchGame(seed);
    // The random mover's moves typed into play, as from-to; the computer answers the rest.
    std::string input;
    for (size_t k = game.randomSide; k < game.moves.size(); k += 2) input += game.moves[k] + "\n";
    const CliResult played = playSession(game.randomSide == 1 ? "--black --plain" : "--plain", input + "moves\n");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    std::vector<std::string_view> moves(game.moves.begin(), game.moves.end());
    std::vector<std::string> san;
    ASSERT_TRUE(sanOfMoves(moves, san));
    std::string numbered = "Moves:";
    for (size_t k = 0; k < san.size(); ++k) {
      numbered += k % 2 == 0 ? " " + std::to_string(k / 2 + 1) + ". " + san[k] : " " + san[k];
    }
    // Every typed move was taken, and the game play shows is the corpus's (the computer may have
    // answered the last typed move once more).
    EXPECT_EQ(played.out.find("\n\""), std::string::npos) << "a refused line";
    const size_t at = played.out.find(numbered);
    ASSERT_NE(at, std::string::npos) << played.out.substr(played.out.rfind("Moves:"));
    const char next = played.out[at + numbered.size()];
    EXPECT_TRUE(next == '\n' || next == ' ');
    // And think, given the moves before each of the computer's turns, chooses the computer's move.
    std::string before;
    for (size_t k = 0; k < game.moves.size(); ++k) {
      if (static_cast<int32_t>(k % 2) != game.randomSide) {
        const CliResult think = runCli("think" + before);
        ASSERT_EQ(think.out, game.moves[k] + "\n") << "half-move " << k + 1;
      }
      before += " " + game.moves[k];
    }
  }
}

}  // namespace
