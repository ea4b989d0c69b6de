// quirval-cli pgn: the game after the move arguments as a PGN record; also used by selfplay --pgn.
#include "app/cli/pgn.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "app/cli/common.h"
#include "app/cli/game_arguments.h"
#include "game/pgn.h"

std::string todaysPgnDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char date[16] = "????.??.??";
  if (localtime_r(&now, &local) != nullptr) std::strftime(date, sizeof date, "%Y.%m.%d", &local);
  return date;
}

int printPgn(const GameContext& ctx, const std::vector<std::string>& moves, const std::string& startFen,
             std::string_view white, std::string_view black) {
  PgnTags tags;
  tags.date = todaysPgnDate();
  tags.white.assign(white);
  tags.black.assign(black);
  tags.fen = startFen;
  const std::vector<std::string_view> views(moves.begin(), moves.end());
  std::string pgn;
  if (!pgnOfMoves(ctx, views, tags, pgn)) {
    std::fprintf(stderr, "quirval-cli: the game's moves could not be written in SAN\n");
    return kExitFailed;
  }
  putOut(pgn);
  return 0;
}

int runPgn(std::span<const std::string_view> args) {
  std::vector<std::string_view> rest;
  std::string_view names[2] = {"Player", "Player"};  // white, black
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string_view arg = args[k];
    const int side = arg == "--white" ? 0 : arg == "--black" ? 1 : -1;
    if (side < 0) {
      rest.push_back(arg);
      continue;
    }
    if (k + 1 == args.size()) return fail(std::string(arg) + " needs quirval or player");
    const std::string_view who = args[++k];
    if (who != "quirval" && who != "player")
      return fail(std::string(arg) + " " + quotedOutsideText(who) + " is neither quirval nor player");
    names[side] = who == "quirval" ? "Quirval" : "Player";
  }
  GameArguments arguments;
  if (std::string error = readGameArguments(rest, {}, arguments); !error.empty()) return fail(error);
  GameContext ctx;
  ArgumentGame game;
  if (std::string error = playGameArguments(arguments, ctx, game); !error.empty()) return fail(error);
  return printPgn(ctx, game.moves, game.startFen, names[0], names[1]);
}
