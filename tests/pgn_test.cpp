// PGN export: the tag roster, move numbers, wrapping, results, the pgn and selfplay --pgn commands,
// and games read back move by move (and by pgn-extract) to the same moves and the same end.
#include "game/pgn.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_driver.h"
#include "rules/san.h"
#include "support/positions.h"
#include "support/run_cli.h"
#include "support/seeded_games.h"
#include "support/text_lines.h"

namespace {

constexpr const char* kPgnExtract = "/usr/games/pgn-extract";

// Reads [Name "value"], undoing the escapes of quote and backslash in the value.
bool readTag(const std::string& line, std::string& name, std::string& value) {
  size_t k = 1;
  while (k < line.size() && std::isalpha(static_cast<unsigned char>(line[k]))) name += line[k++];
  if (name.empty() || line.compare(k, 2, " \"") != 0) return false;
  for (k += 2; k < line.size() && line[k] != '"'; ++k) {
    if (line[k] == '\\' && ++k == line.size()) return false;
    value += line[k];
  }
  return line.size() == k + 2 && line[k] == '"' && line[k + 1] == ']';
}

// One game of a PGN text, as a reader sees it.
struct PgnRecord {
  std::vector<std::pair<std::string, std::string>> tags;
  std::vector<std::string> movetext;  // every token: numbers, moves and the result
  std::vector<std::string> san;       // the moves alone
  std::string result;
};

// Reads one game written in the export form, checking its layout: tags, a blank line, movetext lines
// of at most 80 columns with the numbers in place, the result last, a blank line.
PgnRecord readPgn(const std::string& text) {
  PgnRecord record;
  EXPECT_TRUE(text.ends_with("\n\n")) << text;
  const std::vector<std::string> lines = linesOf(text);
  size_t k = 0;
  for (; k < lines.size() && lines[k].starts_with('['); ++k) {
    std::string name, value;
    EXPECT_TRUE(readTag(lines[k], name, value)) << lines[k];
    record.tags.emplace_back(name, value);
  }
  EXPECT_LT(k, lines.size());
  if (k >= lines.size()) return record;
  EXPECT_EQ(lines[k++], "") << "a blank line after the tags";
  for (; k < lines.size() && !lines[k].empty(); ++k) {
    EXPECT_LE(lines[k].size(), kPgnLineWidth) << lines[k];
    EXPECT_FALSE(lines[k].starts_with(' ') || lines[k].ends_with(' ')) << '"' << lines[k] << '"';
    for (const std::string& word : wordsOf(lines[k])) record.movetext.push_back(word);
  }
  EXPECT_EQ(k + 1, lines.size()) << "one blank line after the movetext and nothing more";
  if (record.movetext.empty()) return record;
  record.result = record.movetext.back();
  const size_t end = record.movetext.size() - 1;
  for (size_t t = 0; t < end;) {
    const size_t ply = record.san.size();
    if (ply % 2 == 0) {
      const std::string number = std::to_string(ply / 2 + 1) + ".";
      EXPECT_EQ(record.movetext[t], number) << "token " << t;
      if (record.movetext[t] != number || ++t == end) break;
    }
    EXPECT_NE(record.movetext[t].back(), '.') << "a move number out of place at token " << t;
    record.san.push_back(record.movetext[t++]);
  }
  return record;
}

std::string tagOf(const PgnRecord& record, const std::string& name) {
  for (const auto& [tagName, value] : record.tags) {
    if (tagName == name) return value;
  }
  return "(missing)";
}

Position sanPositionOf(const GameContext& ctx) {
  return Position{ctx.board, ctx.sideToMove, ctx.castlingRights, ctx.enPassantFile, ctx.lastMove};
}

// Plays the SAN moves through the game driver from a new game, each resolved to the one legal move
// whose SAN it is; the turn after the last move is begun. Fails the test on a move that matches none
// or several. enPassantCount counts the en passant captures played.
GameContext replaySan(const std::vector<std::string>& san, int32_t* enPassantCount = nullptr) {
  GameContext ctx = newGameContext();
  for (size_t k = 0; k < san.size(); ++k) {
    beginTurn(ctx);
    const GameStatus status = statusOf(ctx);
    EXPECT_FALSE(isGameOver(status)) << "move " << k + 1 << " " << san[k] << " after the end";
    if (isGameOver(status)) return ctx;
    std::vector<std::string> matches;
    const Position position = sanPositionOf(ctx);
    for (int32_t m = 1; m <= moveCount(ctx.legalMoves); ++m) {
      const std::string_view move = moveAt(ctx.legalMoves, m);
      if (sanOf(position, ctx.legalMoves, move) == san[k]) matches.emplace_back(move);
    }
    EXPECT_EQ(matches.size(), 1u) << "move " << k + 1 << " " << san[k] << " after " << ctx.moveHistory;
    if (matches.size() != 1) return ctx;
    EXPECT_TRUE(playTurnMove(ctx, matches[0]));
    if (enPassantCount != nullptr) *enPassantCount += ctx.lastMoveEffects.enPassant;
  }
  beginTurn(ctx);
  return ctx;
}

// The game after moves, its last turn begun.
GameContext gameAfter(std::initializer_list<std::string_view> moves) {
  GameContext ctx = contextAfter(moves);
  beginTurn(ctx);
  return ctx;
}

std::string pgnOf(const GameContext& ctx, const PgnTags& tags = {}) {
  std::string pgn;
  EXPECT_TRUE(pgnOfGame(ctx, tags, pgn));
  return pgn;
}

TEST(Pgn, TagRosterAndMovetext) {
  PgnTags tags;
  tags.date = "2026.12.22";
  tags.white = "Player";
  tags.black = "Quirval";
  EXPECT_EQ(pgnOf(gameAfter({"f2f3", "e7e5", "g2g4", "d8h4"}), tags),
            "[Event \"Quirval\"]\n"
            "[Site \"?\"]\n"
            "[Date \"2026.12.22\"]\n"
            "[Round \"-\"]\n"
            "[White \"Player\"]\n"
            "[Black \"Quirval\"]\n"
            "[Result \"0-1\"]\n"
            "\n"
            "1. f3 e5 2. g4 Qh4# 0-1\n"
            "\n");
  tags.white = "A \"quoted\" \\ name";
  EXPECT_NE(pgnOf(gameAfter({}), tags).find("\n[White \"A \\\"quoted\\\" \\\\ name\"]\n"), std::string::npos);
}

TEST(Pgn, WrapsAtEightyColumnsWithoutSplittingTokens) {
  // Moves of every length, so that lines break at many different places.
  const char* const pattern[] = {"e4", "Nbd7", "Qh4e1+", "O-O-O", "bxa8=Q+", "Kf1", "exd6", "R1a3", "Nf3"};
  std::vector<std::string> san;
  for (int32_t k = 0; k < 250; ++k) san.emplace_back(pattern[k % 9]);
  const std::string text = writePgn(PgnTags{}, san, "*");
  const PgnRecord record = readPgn(text);
  EXPECT_EQ(record.san, san);
  EXPECT_EQ(record.result, "*");
  EXPECT_NE(std::find(record.movetext.begin(), record.movetext.end(), "125."), record.movetext.end());
  // Greedy filling: each line stops only where the next token would pass column 80.
  const std::vector<std::string> lines = linesOf(text);
  size_t movetextLines = 0;
  for (size_t k = 8; k + 2 < lines.size(); ++k, ++movetextLines) {
    const std::string next = wordsOf(lines[k + 1]).front();
    EXPECT_GT(lines[k].size() + 1 + next.size(), kPgnLineWidth) << lines[k];
  }
  EXPECT_GT(movetextLines, 20u);
}

TEST(Pgn, ResultFollowsTheGamesEnd) {
  struct Case {
    const char* name;
    std::initializer_list<std::string_view> moves;
    const char* status;
    const char* result;
  };
  const Case cases[] = {
      {"new game", {}, "play", "*"},
      {"unfinished in check", {"e2e4", "f7f6", "d1h5"}, "check", "*"},
      {"black mates", {"f2f3", "e7e5", "g2g4", "d8h4"}, "checkmate", "0-1"},
      {"white mates", {"e2e4", "e7e5", "d1h5", "b8c6", "f1c4", "g8f6", "h5f7"}, "checkmate", "1-0"},
      {"stalemate",
       {"e2e3", "a7a5", "d1h5", "a8a6", "h5a5", "h7h5", "h2h4", "a6h6", "a5c7", "f7f6", "c7d7", "e8f7", "d7b7", "d8d3",
        "b7b8", "d3h7", "b8c8", "f7g6", "c8e6"},
       "stalemate",
       "1/2-1/2"},
      {"third occurrence is not yet a draw",
       {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"},
       "play",
       "*"},
      {"fourth occurrence draws",
       {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"},
       "draw",
       "1/2-1/2"},
  };
  for (const Case& c : cases) {
    const GameContext ctx = gameAfter(c.moves);
    ASSERT_STREQ(statusName(statusOf(ctx)), c.status) << c.name;
    const PgnRecord record = readPgn(pgnOf(ctx));
    EXPECT_EQ(record.result, c.result) << c.name;
    EXPECT_EQ(tagOf(record, "Result"), c.result) << c.name;
    EXPECT_EQ(record.san.size(), c.moves.size()) << c.name;
  }
}

TEST(PgnCli, PgnCommandNamesTheSides) {
  const CliResult result = runCli("pgn e2e4 e7e5 --white quirval");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const PgnRecord record = readPgn(result.out);
  ASSERT_EQ(record.tags.size(), 7u);
  const char* const roster[] = {"Event", "Site", "Date", "Round", "White", "Black", "Result"};
  for (size_t k = 0; k < 7; ++k) EXPECT_EQ(record.tags[k].first, roster[k]);
  const std::string date = tagOf(record, "Date");
  EXPECT_TRUE(date.size() == 10 && date.starts_with("20") && date[4] == '.' && date[7] == '.' &&
              std::count_if(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; }) == 8)
      << date;
  EXPECT_EQ(tagOf(record, "White"), "Quirval");
  EXPECT_EQ(tagOf(record, "Black"), "Player");
  EXPECT_EQ(record.movetext, (std::vector<std::string>{"1.", "e4", "e5", "*"}));
  EXPECT_EQ(tagOf(readPgn(runCli("pgn --black quirval --white player").out), "Black"), "Quirval");
  EXPECT_EQ(readPgn(runCli("pgn f2f3 e7e5 g2g4 d8h4").out).result, "0-1");
}

TEST(PgnCli, BadInputExitsTwoWithOneLine) {
  struct Case {
    const char* arguments;
    const char* message;
  };
  const Case cases[] = {
      {"pgn e2e5", "move 1 \"e2e5\" is not legal here"},
      {"pgn e2e4 x", "move 2 \"x\" is not a move"},
      {"pgn f2f3 e7e5 g2g4 d8h4 a2a3", "comes after the end of the game (checkmate)"},
      {"pgn --white", "--white needs quirval or player"},
      {"pgn --black robot", "--black \"robot\" is neither quirval nor player"},
      {"pgn --colour white", "unknown option \"--colour\""},
      {"selfplay --pgn e2e4", "selfplay takes no moves"},
      {"selfplay --pgn --max-plies", "--max-plies needs a number"},
  };
  for (const Case& c : cases) {
    const CliResult result = runCli(c.arguments);
    EXPECT_EQ(result.exitCode, 2) << c.arguments;
    EXPECT_EQ(result.out, "") << c.arguments;
    EXPECT_EQ(linesOf(result.err).size(), 1u) << c.arguments << ": " << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << c.arguments << ": " << result.err;
  }
}

// The plain selfplay's words for the end of a game, and the result a PGN gives it.
std::string resultOfWord(const std::string& word, size_t plies) {
  if (word == "ESCHEC ET MAT") return plies % 2 == 1 ? "1-0" : "0-1";
  if (word == "PAT" || word == "PARTIE REMISE") return "1/2-1/2";
  return "*";
}

TEST(PgnCli, SelfplayReadsBackToTheSameGame) {
  for (const char* limit : {"", " --max-plies 7", " --max-plies 0"}) {
    const CliResult plain = runCli(std::string("selfplay") + limit);
    const CliResult pgn = runCli(std::string("selfplay --pgn") + limit);
    ASSERT_EQ(pgn.exitCode, 0) << limit << ": " << pgn.err;
    const std::vector<std::string> plainLines = linesOf(plain.out);
    ASSERT_EQ(plainLines.size(), 2u) << limit;
    const std::vector<std::string> moves = wordsOf(plainLines[0]);

    const PgnRecord record = readPgn(pgn.out);
    EXPECT_EQ(tagOf(record, "White"), "Quirval");
    EXPECT_EQ(tagOf(record, "Black"), "Quirval");
    EXPECT_EQ(tagOf(record, "Result"), record.result);
    const GameContext ctx = replaySan(record.san);
    EXPECT_EQ(ctx.moveHistory, [&] {
      std::string history;
      for (const std::string& move : moves) history += move;
      return history;
    }()) << limit;
    EXPECT_EQ(record.result, resultOfWord(plainLines[1], moves.size())) << limit << ": " << plainLines[1];
    EXPECT_EQ(record.result, pgnResultOf(statusOf(ctx), ctx.sideToMove)) << limit;
  }
  EXPECT_EQ(readPgn(runCli("selfplay --max-plies 0 --pgn").out).movetext, std::vector<std::string>{"*"});
}

// What kind of SAN a move is, for the coverage of the sample games: "O-O", "O-O-O", "pawn takes and
// promotes", "by file", "by rank", "by both", "mate" or "other".
std::string shapeOf(std::string san) {
  if (san.ends_with('#')) return "mate";
  while (san.ends_with('+')) san.pop_back();
  if (san == "O-O" || san == "O-O-O") return san;
  if (san.size() > 2 && san[1] == 'x' && san.ends_with("=Q")) return "pawn takes and promotes";
  if (san.size() < 3 || std::string_view("NBRQK").find(san[0]) == std::string_view::npos) return "other";
  std::string origin = san.substr(1, san.size() - 3);  // between the letter and the target square
  if (origin.ends_with('x')) origin.pop_back();
  if (origin.size() == 2) return "by both";
  if (origin.size() == 1) return origin[0] >= 'a' && origin[0] <= 'h' ? "by file" : "by rank";
  return "other";
}

TEST(PgnRoundTrip, SeededGamesReadBackMoveForMove) {
  int32_t enPassant = 0;
  std::string allSan;
  for (const GameContext& ctx : seededGames()) {
    const PgnRecord record = readPgn(pgnOf(ctx));
    const GameContext replayed = replaySan(record.san, &enPassant);
    EXPECT_EQ(replayed.moveHistory, ctx.moveHistory);
    EXPECT_EQ(record.result, pgnResultOf(statusOf(replayed), replayed.sideToMove));
    for (const std::string& san : record.san) allSan += san + " ";
  }
  // The games must reach what the notation has to get right, or the test proves little.
  EXPECT_GT(enPassant, 0);
  std::vector<std::string> shapes;
  for (const std::string& san : wordsOf(allSan)) shapes.push_back(shapeOf(san));
  for (const char* shape : {"O-O", "O-O-O", "pawn takes and promotes", "by file", "by rank", "mate"}) {
    EXPECT_NE(std::find(shapes.begin(), shapes.end(), shape), shapes.end()) << "no move of the shape " << shape;
  }
}

// pgn-extract reads the games with its own rules and writes them again: its moves must be ours.
TEST(PgnRoundTrip, PgnExtractReadsTheSameMoves) {
  ASSERT_EQ(access(kPgnExtract, X_OK), 0) << kPgnExtract << " is missing: run scripts/install-deps test";
  std::string ours = runCli("selfplay --pgn").out;
  for (const GameContext& ctx : seededGames()) ours += pgnOf(ctx);
  const std::string path = newTestFile("pgn");
  ASSERT_FALSE(path.empty());
  std::ofstream(path) << ours;
  const std::string command = std::string(kPgnExtract) + " -s " + path + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string theirs;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) theirs.append(buffer, n);
  pclose(pipe);
  std::remove(path.c_str());
  // Tags and movetext both: pgn-extract rewrites the SAN itself, checks and disambiguation included.
  EXPECT_EQ(wordsOf(theirs), wordsOf(ours));
}

}  // namespace
