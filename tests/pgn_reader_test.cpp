// PGN brought in: the reader's games and refusals with their lines, the import's refusals with the
// half-move and the reason, a FEN start, a game taken up that plays as think, and the PGN the game
// writes read back move for move.
#include "game/pgn_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/game_driver.h"
#include "game/pgn.h"
#include "game/pgn_import.h"
#include "support/run_cli.h"
#include "support/seeded_games.h"

namespace {

std::vector<PgnGame> gamesOf(std::string_view text) {
  std::vector<PgnGame> games;
  EXPECT_EQ(readPgn(text, games), "") << text;
  return games;
}

std::vector<std::string> sanOf(const PgnGame& game) {
  std::vector<std::string> san;
  for (const PgnMove& move : game.moves) san.push_back(move.san);
  return san;
}

// The moves of ctx's game, one word each.
std::vector<std::string> movesOf(std::string_view moves) {
  std::vector<std::string> words;
  for (int32_t k = 1; k <= moveCount(moves); ++k) words.emplace_back(moveAt(moves, k));
  return words;
}

// The import of the one game of text: its refusal, or empty.
struct Import {
  std::string error;
  ImportedGame game;
  GameContext ctx;
};

Import importOf(std::string_view text) {
  Import import;
  std::vector<PgnGame> games;
  import.error = readPgn(text, games);
  EXPECT_EQ(import.error, "") << text;
  EXPECT_EQ(games.size(), 1u) << text;
  if (games.size() != 1) return import;
  import.error = importPgnGame(games[0], import.ctx, import.game);
  return import;
}

// Every form a file of several games may take: a byte order mark, CRLF line ends, escaped tag values,
// comments that hold what would otherwise be tokens, nested variations, NAGs and glyphs, move
// numbers for black, a % line, a game without tags, a game without a result ended by the next tags,
// and a last game set up from a FEN with neither result nor line end.
TEST(PgnReader, ReadsSeveralGamesOfEveryForm) {
  const std::string text =
      "\xEF\xBB\xBF[Event \"A \\\"quoted\\\" \\\\ event\"]\r\n"
      "[White \"Ann\"]\r\n"
      "\r\n"
      "1. e4 {a comment with ( ) [ ] ; and 1-0} e5!? 2.Nf3 $1 Nc6 ; a line comment 0-1\r\n"
      "% an escaped line: 1-0\r\n"
      "3. Bb5 (3. Bc4 Bc5 (3... Nf6 {nested (}) 4. c3) 3... a6?! 4. Ba4 Nf6 5. O-O+ 1-0\r\n"
      "\r\n"
      "\r\n"
      "1. d4 d5 2. c4 *\n"
      "[Event \"unfinished\"]\n"
      "1. e4 c5 2. Nf3\n"
      "[Event \"set up\"]\n"
      "[SetUp \"1\"]\n"
      "[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 12\"]\n"
      "12... Kd7 13. e4";
  const std::vector<PgnGame> games = gamesOf(text);
  ASSERT_EQ(games.size(), 4u);

  EXPECT_EQ(games[0].line, 1);
  ASSERT_EQ(games[0].tags.size(), 2u);
  EXPECT_EQ(games[0].tags[0].name, "Event");
  EXPECT_EQ(games[0].tags[0].value, "A \"quoted\" \\ event");
  EXPECT_EQ(games[0].tags[1].name, "White");
  EXPECT_EQ(games[0].tags[1].value, "Ann");
  EXPECT_EQ(sanOf(games[0]), (std::vector<std::string>{"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6", "O-O+"}));
  EXPECT_EQ(games[0].moves[4].line, 6);
  EXPECT_EQ(games[0].result, "1-0");
  EXPECT_EQ(games[0].fen, "");

  EXPECT_EQ(games[1].line, 9);
  EXPECT_TRUE(games[1].tags.empty());
  EXPECT_EQ(sanOf(games[1]), (std::vector<std::string>{"d4", "d5", "c4"}));
  EXPECT_EQ(games[1].result, "*");

  EXPECT_EQ(games[2].line, 10);
  EXPECT_EQ(sanOf(games[2]), (std::vector<std::string>{"e4", "c5", "Nf3"}));
  EXPECT_EQ(games[2].result, "");

  EXPECT_EQ(games[3].line, 12);
  EXPECT_EQ(games[3].fen, "4k3/8/8/8/8/8/4P3/4K3 b - - 0 12");
  EXPECT_EQ(sanOf(games[3]), (std::vector<std::string>{"Kd7", "e4"}));
  EXPECT_EQ(games[3].moves[1].line, 15);
  EXPECT_EQ(games[3].result, "");
  ASSERT_NE(pgnTagValue(games[3], "SetUp"), nullptr);
  EXPECT_EQ(*pgnTagValue(games[3], "SetUp"), "1");
  EXPECT_EQ(pgnTagValue(games[3], "White"), nullptr);
}

TEST(PgnReader, RefusesMalformedTextWithItsLine) {
  using namespace std::literals;
  struct Case {
    std::string_view text;
    const char* error;
  };
  const Case cases[] = {
      {""sv, "the text holds no game"},
      {"\n  {only a comment}\n; and another\n", "the text holds no game"},
      {"1. e4 {never\nclosed\n", "line 1: a comment opened with { is never closed by }"},
      {"[Event \"x]\n1. e4 *", "line 1: the value of the tag Event is not closed by a double quote on its line"},
      {"[Event \"x\"\n1. e4 *", "line 1: the tag Event is not closed by ] after its value"},
      {"[Event x]\n", "line 1: the tag Event has no value in double quotes"},
      {"\n[\"x\"]\n", "line 2: a tag pair is [Name \"value\"], a name of letters, digits and _ starting with a letter"},
      {"[1st \"x\"]\n",
       "line 1: a tag pair is [Name \"value\"], a name of letters, digits and _ starting with a letter"},
      {"[Event \"a\tb\x01\"]\n", "line 1: the value of the tag Event holds a control character"},
      {"[Event \"x\"]\n[Event \"y\"]\n", "line 2: the tag Event is given twice"},
      {"1. e4 e5\n(2. Nf3 (2. f4\n) 2. Bc4 *", "line 2: a variation opened with ( is never closed by )"},
      {"1. e4 (1. d4\n[Event \"x\"]\n", "line 1: a variation opened with ( is never closed by )"},
      {"1. e4 ) e5 *", "line 1: a ) that closes no variation has no place in the movetext"},
      {"1. e4 }\n", "line 1: a } that closes no comment has no place in the movetext"},
      {"1. e4 ] *", "line 1: a ] that closes no tag has no place in the movetext"},
      {"1. e4 \"e5\" *", "line 1: a double quote outside a tag has no place in the movetext"},
      {"1. e4 e5 . Nf3", "line 1: a period that follows no move number has no place in the movetext"},
      {"1. e4\n2. @f3", "line 2: the character \"@\" has no place in the movetext"},
      {"1. e4 e5\0 *"sv, "line 1: the character \"\\x00\" has no place in the movetext"},
      {"1. e4 $ e5", "line 1: a $ is followed by the number of an annotation, as in $1"},
      {"1. Nf3xxxxxxxxxxxxxxxxx *", "line 1: \"Nf3xxxxxxxxxxxxxxxxx\" is not a move"},
  };
  for (const Case& c : cases) {
    std::vector<PgnGame> games;
    EXPECT_EQ(readPgn(c.text, games), c.error) << c.text;
  }
}

// A game as long as the game takes, one longer, more games than a text may hold, too many tags, a text
// too long, and variations nested far deeper than any recursion would survive.
TEST(PgnReader, HoldsToItsBounds) {
  std::string longest;
  for (int32_t k = 0; k < kMaxRecordPlies; k += 4) longest += "Nf3 Nf6 Ng1 Ng8 ";
  ASSERT_EQ(gamesOf(longest).front().moves.size(), static_cast<size_t>(kMaxRecordPlies));
  std::vector<PgnGame> games;
  EXPECT_EQ(readPgn(longest + "Nf3", games), "line 1: the game of line 1 has more than 4000 half-moves");

  std::string most;
  for (int32_t k = 0; k < kPgnMaxGames; ++k) most += "*\n";
  EXPECT_EQ(gamesOf(most).size(), static_cast<size_t>(kPgnMaxGames));
  EXPECT_EQ(readPgn(most + "e4", games), "line 5001: the text holds more than 5000 games");

  std::string tags;
  for (int32_t k = 0; k <= kPgnMaxTagsPerGame; ++k) tags += "[T" + std::to_string(k) + " \"\"]\n";
  EXPECT_EQ(readPgn(tags, games), "line 101: the game has more than 100 tags");
  EXPECT_EQ(readPgn("[Event \"" + std::string(kPgnTagValueMaxBytes + 1, 'x') + "\"]", games),
            "line 1: the value of the tag Event is longer than 1024 characters");

  EXPECT_EQ(readPgn(std::string(kPgnTextMaxBytes + 1, ' '), games), "the text is longer than 8 MiB");

  constexpr size_t kDepth = 1'000'000;
  const std::string deep = "1. e4 " + std::string(kDepth, '(') + "1. d4" + std::string(kDepth, ')') + " e5 *";
  const std::vector<PgnGame> read = gamesOf(deep);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(sanOf(read[0]), (std::vector<std::string>{"e4", "e5"}));
}

TEST(PgnImport, RefusalsNameTheHalfMoveAndTheReason) {
  struct Case {
    const char* kind;
    const char* pgn;
    const char* error;
  };
  const Case cases[] = {
      {"illegal", "1. e4 e5 2. Ke3 *", "half-move 3, 2. Ke3: No king can go to e3 now."},
      {"ambiguous", "1. e4 e5 2. Nc3 Nc6 3. Ne2 *",
       "half-move 5, 3. Ne2: More than one knight can go to e2: say Nce2 or Nge2."},
      {"not a move", "1. e4 xyz *", "half-move 2, 1... xyz: That is not a move in SAN."},
      {"null move", "1. e4 -- 2. d4 *", "half-move 2, 1... --: A null move is no move the game can play."},
      {"underpromotion", "[FEN \"8/P6k/8/8/8/8/8/K7 w - - 0 1\"]\n1. a8=N *",
       "half-move 1, 1. a8=N: In this game a pawn always becomes a queen."},
      {"castling chess allows, the game does not", "[FEN \"4k2r/8/8/8/8/8/8/4K2R w K - 0 1\"]\n1. O-O *",
       "half-move 1, 1. O-O: Chess allows this castling here, but the game's castling also wants the rook and "
       "every square up to it unattacked."},
      {"the same castling as the king's move", "[FEN \"4k2r/8/8/8/8/8/8/4K2R w K - 0 1\"]\n1. Kg1 *",
       "half-move 1, 1. Kg1: Chess allows this castling here, but the game's castling also wants the rook and "
       "every square up to it unattacked."},
      {"castling chess refuses too", "[FEN \"4k3/8/8/8/8/8/5r2/4K2R w K - 0 1\"]\n1. Kxf2 Ke7 2. O-O-O *",
       "half-move 3, 2. O-O-O: Castling queen side is not possible now."},
      {"after checkmate", "1. f3 e5 2. g4 Qh4# 3. a3 *",
       "half-move 5, 3. a3: It comes after the end of the game (checkmate)."},
      {"after stalemate", "[FEN \"k7/8/1Q6/8/8/8/8/K7 b - - 0 40\"]\n40... Kb8 *",
       "half-move 1, 40... Kb8: It comes after the end of the game (stalemate)."},
      {"after the fourth occurrence", "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 5. Nf3 Nf6 6. Ng1 Ng8 7. e4 *",
       "half-move 13, 7. e4: It comes after the end of the game (draw by repetition)."},
      {"a FEN the game cannot set up", "[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n*", "the FEN tag: "},
      {"a FEN only an underpromotion reaches", "[FEN \"4k3/8/8/8/8/8/8/1NNNK3 w - - 0 1\"]\n*",
       "the FEN tag: white has 3 knights, which only an underpromotion gives, and the game always promotes to a "
       "queen"},
      {"bishops of one shade", "[FEN \"2b1kb1b/8/8/8/8/8/8/4K3 b - - 0 1\"]\n*",
       "the FEN tag: black has 2 bishops on dark squares, which only an underpromotion gives, and the game "
       "always promotes to a queen"},
      {"SetUp without FEN", "[SetUp \"1\"]\n1. e4 *", "the SetUp tag is 1 but the game has no FEN tag"},
      {"FEN under SetUp 0", "[SetUp \"0\"]\n[FEN \"4k3/8/8/8/8/8/8/4K3 w - - 0 1\"]\n*",
       "the SetUp tag is 0 but the game has a FEN tag"},
      {"SetUp of no meaning", "[SetUp \"yes\"]\n*", "the SetUp tag \"yes\" is neither 0 nor 1"},
      {"a variant", "[Variant \"Chess960\"]\n1. e4 *", "the game is a variant, \"Chess960\", not standard chess"},
      {"a result against the mate", "1. f3 e5 2. g4 Qh4# 1-0",
       "the game ends in checkmate, 0-1, but the text gives 1-0"},
      {"a result against the tag", "[Result \"1-0\"]\n1. e4 e5 0-1",
       "the Result tag says 1-0 but the moves end with 0-1"},
  };
  for (const Case& c : cases) {
    const Import import = importOf(c.pgn);
    // The FEN's own reason is the FEN reader's; only its place in the sentence is checked here.
    if (std::string_view(c.error).ends_with(": ")) {
      EXPECT_TRUE(import.error.starts_with(c.error) && import.error.size() > std::string_view(c.error).size())
          << c.kind << ": " << import.error;
    } else {
      EXPECT_EQ(import.error, c.error) << c.kind;
    }
  }
}

// A game set up from a FEN: the moves from there, the result from its end, the castling right the FEN
// gave its pieces cannot have named; a FEN of the initial position is a game from the start.
TEST(PgnImport, HoldsAGameSetUpFromAFen) {
  const Import mate =
      importOf("[SetUp \"1\"]\n[FEN \"6k1/p4ppp/8/8/8/8/8/R3K2R w KQk - 3 30\"]\n30. O-O-O a6 31. Rd8# *");
  EXPECT_EQ(mate.error, "");
  EXPECT_TRUE(mate.game.setUp);
  EXPECT_EQ(movesOf(mate.game.moves), (std::vector<std::string>{"e1c1", "a7a6", "d1d8"}));
  EXPECT_EQ(mate.ctx.moveHistory, mate.game.moves);
  EXPECT_TRUE(mate.ctx.setUpPosition);
  EXPECT_EQ(mate.ctx.plyCount, 2 * 29 + 3);
  EXPECT_EQ(statusOf(mate.ctx), GameStatus::checkmate);
  EXPECT_EQ(mate.game.result, "1-0");
  EXPECT_NE(mate.game.note.find("castling right k dropped"), std::string::npos) << mate.game.note;

  const Import initial =
      importOf("[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n1. e4 e5 2. Nf3");
  EXPECT_EQ(initial.error, "");
  EXPECT_FALSE(initial.game.setUp);
  EXPECT_FALSE(initial.ctx.setUpPosition);
  EXPECT_EQ(initial.game.result, "*");
  EXPECT_EQ(initial.game.note, "");
}

// Annotations and variations leave the main line's moves as they are; a result only the tag gives is
// the game's.
TEST(PgnImport, ReadsTheMainLineThroughItsAnnotations) {
  const Import import = importOf(
      "[Result \"1/2-1/2\"]\n"
      "1. e4!! {best by test} (1. d4 d5 (1... Nf6)) 1... c5?? $4 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6 "
      "6. Be3 e5 7. Nb3 Be6 8. f3 Be7 9. Qd2 O-O 10. O-O-O Nbd7 11. g4 b5 12. g5 b4 13. Ne2 Ne8 14. f4 a5 "
      "15. f5 a4 16. Nbd4 exd4 17. Nxd4 b3 18. Kb1 bxc2+ 19. Nxc2 Bb3 20. axb3 axb3 21. Na3 Ra4");
  EXPECT_EQ(import.error, "");
  EXPECT_EQ(import.game.result, "1/2-1/2");
  ASSERT_EQ(moveCount(import.game.moves), 42);
  const std::vector<std::string> moves = movesOf(import.game.moves);
  EXPECT_EQ(moves[0], "e2e4");
  EXPECT_EQ(moves[1], "c7c5");
  EXPECT_EQ(moves[18], "e1c1");  // 10. O-O-O
  EXPECT_EQ(moves[35], "b3c2");  // 18... bxc2+
  EXPECT_EQ(moves[41], "a8a4");
}

// A game brought in and taken up plays on as the computer plays the same moves: its next move is
// think's, through the command-line tool that reads them from its arguments.
TEST(PgnImport, AGameTakenUpPlaysAsThink) {
  const char* const games[] = {
      "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 *",
      "1. d4 Nf6 2. c4 e6 3. Nc3 Bb4 4. Qc2 O-O 5. a3 Bxc3+ 6. Qxc3 b6 7. Bg5 *",
      "1. e4 c5 2. Nf3 d6 3. d4 cxd4 4. Nxd4 Nf6 5. Nc3 a6 6. Be3 e5 7. Nb3 Be6 8. f3 Be7 9. Qd2 O-O 10. O-O-O *",
  };
  for (const char* pgn : games) {
    Import import = importOf(pgn);
    ASSERT_EQ(import.error, "") << pgn;
    std::string arguments = "think";
    for (const std::string& move : movesOf(import.game.moves)) arguments += " " + move;
    const CliResult think = runCli(arguments);
    ASSERT_EQ(think.exitCode, 0) << think.err;
    analyseTurn(import.ctx);
    EXPECT_EQ(std::string(import.ctx.chosenMove) + "\n", think.out) << pgn;
    releaseTurnAnalysis(import.ctx);
  }
}

// The PGN the game writes reads back to the same moves and the same result, each game alone and all
// of them as one file.
TEST(PgnImport, TheGamesOwnPgnReadsBackMoveForMove) {
  const std::vector<GameContext> seeded = seededGames();
  std::string file;
  std::vector<std::string> results;
  std::vector<int32_t> lines;  // where each game starts
  for (const GameContext& ctx : seeded) {
    std::string pgn;
    ASSERT_TRUE(pgnOfGame(ctx, PgnTags{}, pgn));
    lines.push_back(1 + static_cast<int32_t>(std::count(file.begin(), file.end(), '\n')));
    file += pgn;
    results.push_back(pgnResultOf(statusOf(ctx), ctx.sideToMove));
  }
  const std::vector<PgnGame> games = gamesOf(file);
  ASSERT_EQ(games.size(), seeded.size());
  for (size_t k = 0; k < games.size(); ++k) {
    EXPECT_EQ(games[k].line, lines[k]) << "game " << k;
    GameContext ctx;
    ImportedGame imported;
    EXPECT_EQ(importPgnGame(games[k], ctx, imported), "") << "game " << k;
    EXPECT_EQ(imported.moves, seeded[k].moveHistory) << "game " << k;
    EXPECT_EQ(imported.result, results[k]) << "game " << k;
    EXPECT_EQ(ctx.moveHistory, seeded[k].moveHistory) << "game " << k;
    EXPECT_EQ(statusOf(ctx), statusOf(seeded[k])) << "game " << k;
  }
}

}  // namespace
