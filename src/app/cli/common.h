// What quirval-cli's commands share: exit statuses, the error line, reading, playing and printing moves,
// and checking that the output was written.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "chess/game_context.h"
#include "game/game_driver.h"
#include "rules/outside_text.h"

// Exit statuses, the same for every command.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the output could not be written, or the operation failed
constexpr int kExitUsage = 2;   // bad arguments or an illegal move

// Prints "quirval-cli: message" on stderr and returns kExitUsage.
int fail(const std::string& message);

// Plays moves read from outside input (e2e4, e7e8q, or the opponent's underpromotion e7e8n) in order from
// the position in ctx through the game record's replayMoves, under rule. Returns "move N " and what is
// wrong with the first move that cannot be played, or an empty string.
std::string playMovesFrom(GameContext& ctx, std::span<const std::string_view> moves, FourthOccurrence rule);

// playMovesFrom from a new game, by the game's own rule.
std::string playMoves(GameContext& ctx, std::span<const std::string_view> moves);

// The moves of a move list (four characters each) on one line, one space between them.
std::string spacedMoves(std::string_view moves);

// Says on stderr that standard output could not be written, with the reason for errno value error
// (none when 0); only the first call of the program says it.
void reportWriteFailure(int error);

// Every command's writes to standard output. stdio reports a failed write only later (at the next
// write, or when flushed), after errno has changed; these keep the reason of the first failure.
void printOut(const char* format, ...) __attribute__((format(printf, 1, 2)));
void putOut(std::string_view text);

// Flushes standard output; false when a write or the flush failed.
bool flushOutput();

// Flushes standard output. When a write or the flush failed, says so on stderr with the first failure's
// reason and returns kExitFailed; otherwise returns status.
int finishOutput(int status);
