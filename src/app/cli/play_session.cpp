// What a play session says and shows: its lines, its boards, its game in SAN and in PGN.
#include "app/cli/play_session.h"

#include "app/cli/pgn.h"
#include "app/cli/play_board.h"
#include "game/game_record.h"
#include "game/pgn.h"
#include "rules/fen.h"
#include "rules/move_words.h"

const char* sideNameOf(GameMode mode) { return mode == humanBlack ? "black" : "white"; }

bool say(PlaySession& s, std::string_view line) { return writeLine(s.terminal, line); }

bool refuse(PlaySession& s, std::string_view line) {
  s.refused = true;
  return say(s, line);
}

std::string boardOf(const PlaySession& s, const GameContext& ctx, bool moved) {
  BoardMarks marks;
  if (moved) {
    marks.from = ctx.lastFrom;
    marks.to = ctx.lastTo;
  }
  marks.checkedKing = checkedKingOf(ctx.board, ctx.sideToMove, ctx.inCheck);
  return boardLines(ctx.board, s.game.boardFlipped, boardLookOf(s.terminal), marks);
}

bool showBoardNow(PlaySession& s) {
  const GameContext& ctx = s.game;
  if (s.terminal.plain) return say(s, boardInWords(ctx.board));
  if (!wipeBoard(s.terminal)) return false;
  return writeBoard(s.terminal, boardOf(s, ctx, !ctx.moveHistory.empty()));
}

int32_t firstPlyOf(const PlaySession& s) {
  FenPosition start;
  return s.startFen.empty() || !parseFen(s.startFen, start).empty() ? 0 : start.plyCount;
}

std::vector<std::string> sanOfSession(const PlaySession& s) {
  std::vector<std::string_view> moves;
  for (int32_t k = 1; k <= moveCount(s.game.moveHistory); ++k) moves.push_back(moveAt(s.game.moveHistory, k));
  std::vector<std::string> san;
  FenPosition start;
  if (s.startFen.empty() || !parseFen(s.startFen, start).empty()) {
    sanOfRecord(moves, san);
  } else {
    sanOfRecordFrom(start, moves, san);
  }
  return san;
}

std::string pgnOfSession(const PlaySession& s, bool gameOver) {
  PgnTags tags;
  tags.date = todaysPgnDate();
  tags.fen = s.startFen;
  nameSides(tags, sidesOfPeople(s.game, gameOver));
  std::string pgn;
  pgnOfGame(s.game, tags, pgn);
  return pgn;
}
