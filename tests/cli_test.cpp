// quirval-cli: the output formats and every kind of bad input.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "app/cli/splitmix64.h"
#include "game/game_driver.h"
#include "support/positions.h"
#include "support/run_cli.h"

namespace {

TEST(Cli, StateAfterFoolsMate) {
  const CliResult result = runCli("state f2f3 e7e5 g2g4 d8h4");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string expected =
      "board: 8 4 6 0 12 6 4 8 2 2 2 2 0 2 2 2 0 0 0 0 0 0 0 0 0 0 0 0 2 0 0 0 0 0 0 0 0 0 1 10 0 0 0 0 0 1 0 0 "
      "1 1 1 1 1 0 0 1 7 3 5 9 11 5 3 7\n"
      "sideToMove: 0\n"
      "plyCount: 4\n"
      "castlingRights: 1 1 1 1\n"
      "enPassantFile: 0\n"
      "inCheck: 1\n"
      "castleOk: 1 1 0 0\n"
      "repetitionDraw: 0\n";
  EXPECT_EQ(result.out.substr(0, expected.size()), expected);
  EXPECT_NE(result.out.find("\nlegalMoves: \nstatus: checkmate\n"), std::string::npos) << result.out;
  EXPECT_TRUE(result.err.empty());
}

TEST(Cli, LegalAndPerft) {
  const CliResult legal = runCli("legal");
  EXPECT_EQ(legal.out,
            "a2a4 a2a3 b2b4 b2b3 c2c4 c2c3 d2d4 d2d3 e2e4 e2e3 f2f4 f2f3 g2g4 g2g3 h2h4 h2h3 b1a3 b1c3 g1f3 g1h3\n");
  const CliResult perft = runCli("perft 3 e2e4");
  EXPECT_EQ(perft.exitCode, 0);
  EXPECT_EQ(perft.out, "13160\n");
  EXPECT_NE(perft.err.find("leaves in"), std::string::npos);
  const CliResult divide = runCli("perft 1 --divide");
  EXPECT_EQ(divide.out.substr(0, 20), "a2a4: 1\na2a3: 1\nb2b4");
  EXPECT_EQ(divide.out.substr(divide.out.size() - 11), "g1h3: 1\n20\n");
}

TEST(Cli, HelpGoesToStdoutAndNamesEveryCommand) {
  const CliResult help = runCli("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: quirval-cli"), std::string::npos);
  for (const char* command :
       {"state", "legal", "perft", "think", "pgn", "selfplay", "bench", "uci", "play", "version"}) {
    EXPECT_NE(help.out.find(std::string("\n  ") + command), std::string::npos) << command;
  }
}

TEST(Cli, Version) {
  for (const char* arguments : {"--version", "version"}) {
    const CliResult result = runCli(arguments);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "quirval-cli 0.2\n");
    EXPECT_EQ(result.err, "");
  }
}

// After 1. a4 b5 2. axb5 a6 3. bxa6 Bb7 4. axb7 Nc6 white's pawn takes on a8.
constexpr const char* kPawnOnB7 = "a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 b8c6";

TEST(Cli, UnderpromotionsAreReadEverywhere) {
  const std::string moves = kPawnOnB7;
  // The piece stands on a8 (3 white knight, 5 bishop, 7 rook, 9 queen), with or without the q.
  const std::pair<const char*, const char*> promotions[] = {
      {"b7a8n", "board: 3 "}, {"b7a8b", "board: 5 "}, {"b7a8r", "board: 7 "}, {"b7a8q", "board: 9 "},
      {"b7a8N", "board: 3 "}, {"b7a8Q", "board: 9 "}, {"b7a8", "board: 9 "}};
  for (const auto& [move, board] : promotions) {
    SCOPED_TRACE(move);
    const CliResult state = runCli("state " + moves + " " + move);
    ASSERT_EQ(state.exitCode, 0) << state.err;
    EXPECT_TRUE(state.out.starts_with(board)) << state.out;
  }
  // The knight then moves as a knight, in every command that replays moves.
  const CliResult legal = runCli("legal " + moves + " b7a8n e7e6");
  EXPECT_NE(legal.out.find("a8c7"), std::string::npos) << legal.out;
  EXPECT_EQ(legal.out.find("a8a7"), std::string::npos) << legal.out;
  EXPECT_EQ(runCli("perft 1 " + moves + " b7a8n e7e6").out, runCli("perft 1 " + moves + " b7a8n e7e5").out);
  const CliResult pgn = runCli("pgn " + moves + " b7a8n g8f6 a8c7");
  EXPECT_NE(pgn.out.find("5. bxa8=N Nf6 6. Nxc7+ *"), std::string::npos) << pgn.out;
  EXPECT_NE(runCli("pgn " + moves + " b7a8r").out.find("5. bxa8=R *"), std::string::npos);
  EXPECT_NE(runCli("pgn " + moves + " b7a8q").out.find("5. bxa8=Q *"), std::string::npos);
  // The computer answers on the board with the knight, not on one with a queen.
  const CliResult knight = runCli("think " + moves + " b7a8n");
  const CliResult queen = runCli("think " + moves + " b7a8q");
  ASSERT_EQ(knight.exitCode, 0) << knight.err;
  EXPECT_NE(knight.out, queen.out);
}

// After 1. d4 d5 2. c4 Bf5 3. Nc3 e6 4. Bf4 Nc6 5. Qb3 Nf6 the bishop on f5 attacks b1: chess allows
// O-O-O, the game's own castling does not.
constexpr const char* kBishopOnB1 = "d2d4 d7d5 c2c4 c8f5 b1c3 e7e6 c1f4 b8c6 d1b3 g8f6";

TEST(Cli, ChessCastlingIsReadEverywhere) {
  const std::string moves = kBishopOnB1;
  EXPECT_EQ(runCli("legal " + moves).out.find("e1c1"), std::string::npos);
  // King on c1 (11), rook on d1 (7), white's rights gone.
  const CliResult state = runCli("state " + moves + " e1c1");
  ASSERT_EQ(state.exitCode, 0) << state.err;
  EXPECT_NE(state.out.find(" 0 0 11 7 0 5 3 7\nsideToMove: 1\nplyCount: 11\ncastlingRights: 1 1 0 0\n"),
            std::string::npos)
      << state.out;
  // The rook then moves from d1, in every command that replays moves.
  EXPECT_NE(runCli("legal " + moves + " e1c1 a7a6").out.find("d1d3"), std::string::npos);
  EXPECT_EQ(runCli("perft 1 " + moves + " e1c1 a7a6 d1d3").exitCode, 0);
  EXPECT_EQ(runCli("think " + moves + " e1c1 a7a6 d1d3").exitCode, 0);
  const CliResult pgn = runCli("pgn " + moves + " e1c1 a7a6 d1d3");
  EXPECT_NE(pgn.out.find("6. O-O-O a6 7. Rd3 *"), std::string::npos) << pgn.out;
}

// A game of plies half-moves, each a seeded random pick among the moves that do not end it, as
// quirval-cli's arguments.
std::string longGame(int32_t plies) {
  GameContext ctx = newGameContext();
  beginTurn(ctx);
  SplitMix64 random{16};
  std::string moves;
  for (int32_t ply = 0; ply < plies; ++ply) {
    const int32_t count = moveCount(ctx.legalMoves), first = randomBelow(random, count);
    bool played = false;
    for (int32_t k = 0; k < count && !played; ++k) {
      GameContext next = ctx;
      const std::string_view move = moveAt(ctx.legalMoves, 1 + (first + k) % count);
      playTurnMove(next, move);
      beginTurn(next);
      if (isGameOver(statusOf(next))) continue;
      moves += std::string(moves.empty() ? "" : " ") + std::string(move);
      ctx = std::move(next);
      played = true;
    }
    EXPECT_TRUE(played) << "every move ends the game after " << moves;
  }
  return moves;
}

TEST(Cli, TheFourthOccurrenceEndsTheGameInEveryCommand) {
  // The knights' round trip three times: the start position occurs a fourth time. No command takes a
  // move after it, so legal lists none.
  const std::string fourth = "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8";
  const CliResult legal = runCli("legal " + fourth);
  EXPECT_EQ(legal.exitCode, 0);
  EXPECT_EQ(legal.out, "\n");
  EXPECT_TRUE(runCli("state " + fourth).out.ends_with("\nstatus: draw\n"));
  EXPECT_NE(runCli("pgn " + fourth).out.find(" 1/2-1/2\n"), std::string::npos);
  EXPECT_EQ(runCli("think " + fourth).err, "quirval-cli: the game is over: draw\n");
  for (const char* command : {"legal", "state", "perft 1", "think", "pgn"}) {
    SCOPED_TRACE(command);
    const CliResult after = runCli(std::string(command) + " " + fourth + " e2e4");
    EXPECT_EQ(after.exitCode, 2);
    EXPECT_EQ(after.err, "quirval-cli: move 13 \"e2e4\" comes after the end of the game (draw)\n");
  }
  // One half-move short of it, the moves are listed, the one that brings it back among them.
  EXPECT_NE(runCli("legal " + fourth.substr(0, fourth.size() - 5)).out.find(" f6g8 "), std::string::npos);
}

// think --explain adds the explanation under the move think prints; --json gives it as one object.
TEST(Cli, ThinkExplains) {
  for (const char* moves : {"", "e2e4", "e2e4 e7e5 d2d4", "d2d4 g8f6 c1g5"}) {
    SCOPED_TRACE(moves);
    const CliResult think = runCli(std::string("think ") + moves);
    const CliResult explained = runCli(std::string("think --explain ") + moves);
    const CliResult json = runCli(std::string("think --json ") + moves);
    ASSERT_EQ(explained.exitCode, 0);
    ASSERT_EQ(json.exitCode, 0);
    EXPECT_TRUE(explained.out.starts_with(think.out + "Quirval chose ")) << explained.out;
    EXPECT_TRUE(json.out.starts_with("{\"move\":\"" + think.out.substr(0, 4) + "\",")) << json.out;
    EXPECT_TRUE(json.out.ends_with("}\n"));
    EXPECT_EQ(json.out.find('\n'), json.out.size() - 1);
  }
  const CliResult trompowsky = runCli("think --json d2d4 g8f6 c1g5");
  EXPECT_NE(trompowsky.out.find(",\"source\":\"book line\",\"bookLine\":4,\"bookLineSan\":\"1. d4 Nf6 2. Bg5 Ne4\","
                                "\"opening\":\"Trompowsky Attack\","),
            std::string::npos)
      << trompowsky.out;
  const CliResult both = runCli("think --json --scores");
  EXPECT_EQ(both.exitCode, 2);
  EXPECT_EQ(both.err, "quirval-cli: --json writes the explanation alone; it does not go with --scores\n");
  EXPECT_EQ(runCli("think --explain e2e4 e2e4").exitCode, 2);
}

TEST(Cli, FailedWritesEndWithStatusOne) {
  // Its record is larger than stdio's buffer, so the first failed write comes before the final flush.
  const std::string longPgn = "pgn " + longGame(2000);
  EXPECT_GT(runCli(longPgn).out.size(), size_t{BUFSIZ});
  const std::string commands[] = {longPgn,
                                  "legal",
                                  "state e2e4",
                                  "perft 2",
                                  "perft 2 --divide",
                                  "think e2e4",
                                  "think --explain e2e4",
                                  "think --json e2e4",
                                  "pgn e2e4",
                                  "selfplay --max-plies 6",
                                  "selfplay --pgn --max-plies 6",
                                  "--help",
                                  "version"};
  for (const std::string& command : commands) {
    SCOPED_TRACE(command.substr(0, 40));
    const CliResult result = runCli(command + " >/dev/full");
    EXPECT_EQ(result.exitCode, 1);
    // Said once, with the reason.
    EXPECT_EQ(result.err, "quirval-cli: cannot write to standard output: No space left on device\n");
  }
}

TEST(Cli, ClosedPipeEndsQuietlyBySignal) {
  // Even when the parent ignores SIGPIPE, as some launchers do, a gone reader ends the program quietly.
  const ClosedPipeRun run = runCliIntoClosedPipe({"selfplay", "--max-plies", "40"}, "");
  EXPECT_TRUE(WIFSIGNALED(run.waitStatus) && WTERMSIG(run.waitStatus) == SIGPIPE) << run.waitStatus;
  EXPECT_EQ(run.err, "");  // nothing on stderr
}

TEST(Cli, OutsideTextIsQuotedEscapedAndCut) {
  const CliResult escapes = runCli("state \"$(printf 'x\\033]0;PWNED\\007\\033[2J\\303\\251')\"");
  EXPECT_EQ(escapes.exitCode, 2);
  EXPECT_EQ(escapes.err,
            "quirval-cli: move 1 \"x\\x1b]0;PWNED\\x07\\x1b[2J\\xc3\\xa9\" is not a move: expected two square names "
            "such as e2e4 (files a-h, ranks 1-8)\n");
  const CliResult huge = runCli("legal e2e4 \"$(head -c 100000 /dev/zero | tr '\\0' a)\"");
  EXPECT_EQ(huge.exitCode, 2);
  EXPECT_NE(huge.err.find("move 2 \"" + std::string(40, 'a') + "\"... (100000 bytes) is not a move"), std::string::npos)
      << huge.err.substr(0, 200);
  EXPECT_LT(huge.err.size(), 200u);
  const CliResult command = runCli("\"$(printf 'pl\\ay')\"");
  EXPECT_EQ(command.err, "quirval-cli: unknown command \"pl\\x07y\" (see quirval-cli --help)\n");
}

TEST(Cli, BadInputExitsTwoWithOneClearLine) {
  struct Case {
    const char* arguments;
    const char* message;
  };
  const Case cases[] = {
      {"", "usage: quirval-cli"},
      {"plya e2e4", "unknown command \"plya\""},
      {"state e9e4", "move 1 \"e9e4\" is not a move"},
      {"legal e2e4 e7e", "move 2 \"e7e\" is not a move"},
      {"legal E2E4", "move 1 \"E2E4\" is not a move"},
      {"state e2e4 e7e5 e2e5", "move 3 \"e2e5\" is not legal here"},
      {"legal e2e4 e7e5 e1g1", "move 3 \"e1g1\" is not legal here"},  // pieces between king and rook
      {"legal f2f3 e7e5 g2g4 d8h4 e2e4", "move 5 \"e2e4\" comes after the end of the game (checkmate)"},
      {"perft", "perft needs a depth"},
      {"perft x3", "depth \"x3\" is not a whole number"},
      {"perft 13", "depth \"13\" is not a whole number from 0 to 9 (deeper counts run for days)"},
      {"legal a7a8n", "move 1 \"a7a8n\" is not a pawn's move to the last rank"},
      {"legal e2e4x", "move 1 \"e2e4x\" is not a move: a promotion letter is q, r, b or n"},
      {"perft 2 --deep", "unknown option \"--deep\""},
      {"state --divide", "unknown option \"--divide\""},
  };
  for (const Case& c : cases) {
    const CliResult result = runCli(c.arguments);
    EXPECT_EQ(result.exitCode, 2) << c.arguments;
    EXPECT_TRUE(result.out.empty()) << c.arguments << ": " << result.out;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.arguments << ": " << result.err;
    if (std::string(c.arguments).empty()) continue;  // the usage text has many lines
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << c.arguments << ": " << result.err;
    EXPECT_EQ(result.err.rfind("quirval-cli: ", 0), 0u) << c.arguments;
  }
}

// Every command that takes moves reads SAN too, through the one move reader: the same game as from-to.
TEST(Cli, MovesInSan) {
  struct Case {
    const char* san;
    const char* fromTo;
  };
  const Case cases[] = {
      {"state e4 e5 Nf3 Nc6 Bb5", "state e2e4 e7e5 g1f3 b8c6 f1b5"},
      {"legal d4 d5 c4 dxc4", "legal d2d4 d7d5 c2c4 d5c4"},
      {"perft 2 Nf3 Nf6", "perft 2 g1f3 g8f6"},
      {"think e4 c5", "think e2e4 c7c5"},
      {"pgn Nf3 d5 g3 Nc6 Bg2 e5 O-O", "pgn g1f3 d7d5 g2g3 b8c6 f1g2 e7e5 e1g1"},
      {"state e2-e4 nf6", "state e2e4 g8f6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.san);
    const CliResult san = runCli(c.san);
    ASSERT_EQ(san.exitCode, 0) << san.err;
    EXPECT_EQ(san.out.substr(0, san.out.find("[Date")), runCli(c.fromTo).out.substr(0, san.out.find("[Date")));
  }
  EXPECT_NE(runCli("pgn Nf3 d5 g3").out.find("\n1. Nf3 d5 2. g3 *\n"), std::string::npos);
  // Refused with the reader's reason, after the end as from-to is.
  const std::pair<const char*, const char*> refused[] = {
      {"pgn Nf5", "quirval-cli: move 1 \"Nf5\": No knight can go to f5 now.\n"},
      {"legal e4 e5 Nf3 Nc6 Nd4 Nf6 Nc3 Nd5 Ne2",
       "quirval-cli: move 9 \"Ne2\": More than one knight can go to e2: say Nde2 or Nce2.\n"},
      {"state f3 e5 g4 Qh4 Nf3", "quirval-cli: move 5 \"Nf3\" comes after the end of the game (checkmate)\n"},
      {"think a4 b5 axb5 a6 bxa6 Bb7 axb7 Nc6 bxa8=N",
       "quirval-cli: move 9 \"bxa8=N\": In this game a pawn always becomes a queen.\n"},
  };
  for (const auto& [arguments, message] : refused) {
    SCOPED_TRACE(arguments);
    const CliResult result = runCli(arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, message);
  }
  // An opponent's underpromotion stays readable as from-to text.
  EXPECT_EQ(runCli("state a4 b5 axb5 a6 bxa6 Bb7 axb7 Nc6 b7a8n").exitCode, 0);
}

// A temporary folder of the test's own, with a PGN file in it; removed with the folder.
struct PgnFile {
  std::string folder, path;
  explicit PgnFile(const std::string& text) {
    char name[] = "/tmp/quirval-cli-pgn-XXXXXX";
    folder = mkdtemp(name) != nullptr ? name : "";
    path = folder + "/game.pgn";
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file != nullptr) {
      std::fputs(text.c_str(), file);
      std::fclose(file);
    }
  }
  ~PgnFile() {
    std::remove(path.c_str());
    rmdir(folder.c_str());
  }
  PgnFile(const PgnFile&) = delete;
  PgnFile& operator=(const PgnFile&) = delete;
};

// --pgn FILE: the file's game, then the moves given; - reads standard input; --game N picks one.
TEST(Cli, GamesFromPgnFiles) {
  const PgnFile two("[Event \"a\"]\n\n1. e4 e5 2. Nf3 *\n\n[Event \"b\"]\n\n1. d4 {a comment} d5 (1... Nf6) 2. c4 *\n");
  EXPECT_EQ(runCli("legal --pgn " + two.path).out, runCli("legal e4 e5 Nf3").out);
  EXPECT_EQ(runCli("legal --pgn " + two.path + " --game 2").out, runCli("legal d4 d5 c4").out);
  EXPECT_EQ(runCli("state --pgn " + two.path + " Nc6 Bb5").out, runCli("state e4 e5 Nf3 Nc6 Bb5").out);
  EXPECT_EQ(runCli("think --pgn " + two.path + " --game 2").out, runCli("think d2d4 d7d5 c2c4").out);
  EXPECT_EQ(runCli("perft 2 --pgn " + two.path).out, runCli("perft 2 e4 e5 Nf3").out);
  EXPECT_EQ(runCliRedirected("legal --pgn - --game 2", "<" + two.path).out, runCli("legal d4 d5 c4").out);
  const CliResult pgn = runCli("pgn --pgn " + two.path + " --game 2 e6 --black quirval");
  EXPECT_NE(pgn.out.find("[White \"Player\"]\n[Black \"Quirval\"]\n[Result \"*\"]\n\n1. d4 d5 2. c4 e6 *\n"),
            std::string::npos)
      << pgn.out;
  // A game from a FEN start: written with its SetUp and FEN, numbered from there.
  const PgnFile setUp("[FEN \"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3\"]\n\n3. Bb5 a6 *\n");
  const CliResult fromFen = runCli("pgn --pgn " + setUp.path + " Ba4");
  EXPECT_NE(fromFen.out.find("[Result \"*\"]\n[SetUp \"1\"]\n[FEN \"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w "
                             "KQkq - 2 3\"]\n\n3. Bb5 a6 4. Ba4 *\n"),
            std::string::npos)
      << fromFen.out;
  // Read back, the written game is the same game.
  const PgnFile written(fromFen.out);
  EXPECT_EQ(runCli("state --pgn " + written.path).out, runCli("state --pgn " + setUp.path + " Ba4").out);
  const PgnFile blackFirst("[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 40\"]\n\n40... Kd7 41. e4 *\n");
  EXPECT_NE(runCli("pgn --pgn " + blackFirst.path).out.find("\n\n40... Kd7 41. e4 *\n"), std::string::npos);
}

// A game the rules cannot hold is refused with the half-move and the reason; so is a file that is
// not there or not PGN, and a game it does not hold.
TEST(Cli, PgnFilesRefused) {
  struct Case {
    const char* text;
    const char* arguments;  // after the file
    const char* message;    // after "quirval-cli: \"FILE\""
  };
  const Case cases[] = {
      {"1. e4 d5 2. exd5 c6 3. dxc6 Nf6 4. cxb7 Nbd7 5. bxa8=N *", "",
       ", game 1: half-move 9, 5. bxa8=N: In this game a pawn always becomes a queen."},
      {"1. d4 d5 2. c4 Bf5 3. Nc3 e6 4. Bf4 Nc6 5. Qb3 Nf6 6. O-O-O *", "",
       ", game 1: half-move 11, 6. O-O-O: Chess allows this castling here, but the game's castling also wants the "
       "rook and every square up to it unattacked."},
      {"1. f3 e5 2. g4 Qh4# 3. e4 0-1", "", ", game 1: half-move 5, 3. e4: It comes after the end of the game (checkmate)."},
      {"1. e4 e5 *", "--game 2", " holds 1 game, not a game 2"},
      {"1. e4 {open", "", ": line 1: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const PgnFile file(std::string(c.text) + "\n");
    for (const char* command : {"state", "legal", "think", "pgn", "perft 1"}) {
      const CliResult result = runCli(std::string(command) + " --pgn " + file.path + " " + c.arguments);
      EXPECT_EQ(result.exitCode, 2) << command;
      EXPECT_TRUE(result.err.starts_with("quirval-cli: \"" + file.path + "\"" + c.message)) << result.err;
      EXPECT_EQ(result.out, "");
    }
  }
  const CliResult missing = runCli("legal --pgn /nonexistent/x.pgn");
  EXPECT_EQ(missing.err, "quirval-cli: cannot read \"/nonexistent/x.pgn\": No such file or directory\n");
  EXPECT_EQ(runCli("legal --game 2").err, "quirval-cli: --game picks a game of the file --pgn names; no --pgn was given\n");
  EXPECT_EQ(runCli("legal --pgn").err, "quirval-cli: --pgn needs a file name (- for standard input)\n");
}

}  // namespace
