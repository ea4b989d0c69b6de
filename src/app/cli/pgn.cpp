// quirval-cli pgn: the game after the move arguments as a PGN record; also used by selfplay --pgn.
#include "app/cli/pgn.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "app/cli/common.h"
#include "game/pgn.h"

std::string todaysPgnDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char date[16] = "????.??.??";
  if (localtime_r(&now, &local) != nullptr) std::strftime(date, sizeof date, "%Y.%m.%d", &local);
  return date;
}

int printPgn(const GameContext& ctx, std::span<const std::string_view> moves, std::string_view white,
             std::string_view black) {
  PgnTags tags;
  tags.date = todaysPgnDate();
  tags.white.assign(white);
  tags.black.assign(black);
  std::string pgn;
  if (!pgnOfMoves(ctx, moves, tags, pgn)) {
    std::fprintf(stderr, "quirval-cli: the game's moves could not be written in SAN\n");
    return kExitFailed;
  }
  putOut(pgn);
  return 0;
}

int runPgn(std::span<const std::string_view> args) {
  std::vector<std::string_view> moves;
  std::string_view names[2] = {"Player", "Player"};  // white, black
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string_view arg = args[k];
    const int side = arg == "--white" ? 0 : arg == "--black" ? 1 : -1;
    if (side < 0) {
      if (arg.starts_with("-")) return fail("unknown option " + quotedOutsideText(arg));
      moves.push_back(arg);
      continue;
    }
    if (k + 1 == args.size()) return fail(std::string(arg) + " needs quirval or player");
    const std::string_view who = args[++k];
    if (who != "quirval" && who != "player")
      return fail(std::string(arg) + " " + quotedOutsideText(who) + " is neither quirval nor player");
    names[side] = who == "quirval" ? "Quirval" : "Player";
  }
  GameContext ctx;
  if (std::string error = playMoves(ctx, moves); !error.empty()) return fail(error);
  return printPgn(ctx, moves, names[0], names[1]);
}
