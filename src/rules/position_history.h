// Position records and the repetition draw on the fourth occurrence of a position.
#pragma once

#include <cstdint>
#include <string>

#include "chess/board.h"

constexpr int32_t kPositionRecordLength = 70;

// Appends the 70-byte record of a position: 64 piece codes, side to move, en passant file, 4 rights.
void appendPositionRecord(std::string& history, const Board& board, Side sideToMove, int32_t enPassantFile,
                          const CastlingFlags& castlingRights);

// 1 when the last record of history equals exactly three of the records 0 .. earlierCount - 1.
bool repetitionDrawOf(const std::string& history, int32_t earlierCount);
