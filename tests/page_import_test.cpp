// The page's import of pasted or opened text: every game of a PGN in order, each held or refused with
// its half-move, a FEN alone, and text that is neither.
#include "app/page_study/page_import.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Pasted or opened text: every game of a PGN in order, each held or refused with its half-move; a FEN
// alone; text that is neither says why.
TEST(PageImport, ImportedTextListsEveryGameHeldOrRefused) {
  const std::string twoGames =
      "[Event \"A\"]\n[White \"Ann\"]\n[Black \"Bob\"]\n[Result \"0-1\"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n\n"
      "[Event \"B\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bc4 Nf6 4. Ng5 d5 5. exd5 Nxd5 6. Nxf7 Kxf7 7. Qf3+ Ke6 8. Nc3 *\n\n"
      "[Event \"C\"]\n\n1. e4 d5 2. exd5 c6 3. dxc6 Qb6 4. cxb7 Qc6 5. bxa8=N *\n";
  const std::string json = pageImportJson(twoGames);
  EXPECT_EQ(
      json.rfind(R"({"error":"","games":[{"tags":[["Event","A"],["White","Ann"],["Black","Bob"],["Result","0-1"]],)"
                 R"("fen":"","moves":"f2f3e7e5g2g4d8h4","plies":4,"result":"0-1","over":true,"side":0,)"
                 R"("note":"","refusal":""},)",
                 0),
      0u)
      << json;
  EXPECT_NE(json.find(R"("plies":15,"result":"*","over":false,"side":1)"), std::string::npos) << json;
  EXPECT_NE(
      json.find(
          R"("moves":"","plies":0,"result":"*","over":false,"side":0,"note":"","refusal":"half-move 9, 5. bxa8=N: )"),
      std::string::npos)
      << json;

  struct Case {
    std::string text;
    std::string json;
  };
  const Case cases[] = {
      {"  rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2\n",
       R"({"error":"","games":[{"tags":[["SetUp","1"],["FEN","rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2"]],)"
       R"("fen":"rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2","moves":"","plies":0,"result":"*",)"
       R"("over":false,"side":0,"note":"","refusal":""}]})"},
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1", ""},
      {"[Event \"x\"\n", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    const std::string read = pageImportJson(c.text);
    if (!c.json.empty()) {
      EXPECT_EQ(read, c.json) << c.text;
    } else {
      EXPECT_EQ(read.find(R"({"error":"")"), std::string::npos) << c.text << " read as " << read;
      EXPECT_NE(read.find(R"(,"games":[]})"), std::string::npos) << read;
    }
  }
  EXPECT_EQ(pageImportJson("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1").rfind(R"({"error":"the FEN: )", 0), 0u);
}

}  // namespace
