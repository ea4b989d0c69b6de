// Position records as raw bytes, compared byte for byte.
#include "rules/position_history.h"

#include <cstring>

void appendPositionRecord(std::string& history, const Board& board, Side sideToMove, int32_t enPassantFile,
                          const CastlingFlags& castlingRights) {
  char record[kPositionRecordLength];
  for (Square s = 0; s < 64; ++s) record[s] = static_cast<char>(board[s]);
  record[64] = static_cast<char>(sideNumberOf(sideToMove));
  record[65] = static_cast<char>(enPassantFile);
  for (int32_t i = 0; i < 4; ++i) record[66 + i] = static_cast<char>(castlingRights[i]);
  history.append(record, kPositionRecordLength);
}

bool repetitionDrawOf(const std::string& history, int32_t earlierCount) {
  if (history.size() < kPositionRecordLength) return false;
  const char* current = history.data() + history.size() - kPositionRecordLength;
  int32_t matches = 0;
  // earlierCount should exclude the current record, which would otherwise match itself.
  for (int32_t k = 0; k < earlierCount; ++k) {
    const size_t start = static_cast<size_t>(k) * kPositionRecordLength;
    if (start + kPositionRecordLength > history.size()) break;
    if (std::memcmp(history.data() + start, current, kPositionRecordLength) == 0) ++matches;
  }
  return matches == 3;
}
