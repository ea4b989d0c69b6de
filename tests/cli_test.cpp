// quirval-cli: the output formats and every kind of bad input.
#include <gtest/gtest.h>

#include <string>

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

TEST(Cli, HelpGoesToStdout) {
  const CliResult help = runCli("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("usage: quirval-cli"), std::string::npos);
}

TEST(Cli, BadInputExitsTwoWithOneClearLine) {
  struct Case {
    const char* arguments;
    const char* message;
  };
  const Case cases[] = {
      {"", "usage: quirval-cli"},
      {"play e2e4", "unknown command \"play\""},
      {"state e9e4", "move 1 \"e9e4\" is not a move"},
      {"legal e2e4 e7e", "move 2 \"e7e\" is not a move"},
      {"legal E2E4", "move 1 \"E2E4\" is not a move"},
      {"state e2e4 e7e5 e2e5", "move 3 \"e2e5\" is not legal here"},
      {"legal f2f3 e7e5 g2g4 d8h4 e2e4", "move 5 \"e2e4\" comes after the end of the game (checkmate)"},
      {"perft", "perft needs a depth"},
      {"perft x3", "depth \"x3\" is not a whole number"},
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

}  // namespace
