// The candidate features: every candidate described by a fixed vector of 32 numeric slots.
#pragma once

#include <array>
#include <cstdint>

#include "chess/game_context.h"

// Slot k (counting from 1) is element k - 1. Slots 8, 9 and 23 to 32 carry nothing and stay 0.
using CandidateFeatures = std::array<float, 32>;

constexpr int32_t kCapturedKindSlot = 1;
constexpr int32_t kGivesCheckSlot = 2;
constexpr int32_t kMatesOpponentSlot = 3;
constexpr int32_t kStalematesOpponentSlot = 4;
constexpr int32_t kAllowsMateSlot = 5;
constexpr int32_t kKnightDevelopmentSlot = 6;
constexpr int32_t kKnightForkSlot = 7;
constexpr int32_t kBishopDevelopmentSlot = 10;
constexpr int32_t kCastlesSlot = 11;
constexpr int32_t kHangingPenaltySlot = 12;
constexpr int32_t kTradeGainSlot = 13;
constexpr int32_t kSafePawnCaptureSlot = 14;
constexpr int32_t kPawnThreatSlot = 15;
constexpr int32_t kExposureSlot = 16;
constexpr int32_t kPawnShelterSlot = 17;
constexpr int32_t kPawnCentralitySlot = 18;
constexpr int32_t kPieceBiasSlot = 19;
constexpr int32_t kPawnControlSlot = 20;
constexpr int32_t kMoveReversalSlot = 21;
constexpr int32_t kPawnFormationSlot = 22;

inline float slotOf(const CandidateFeatures& features, int32_t slot) { return features[slot - 1]; }

// The features of candidate i (from 1) of the analysed turn: reads the tree and follow-ups in
// ctx.analysis, rootMoves, board, squareControl, moveHistory, plyCount and sideToMove.
CandidateFeatures computeFeatures(const GameContext& ctx, int32_t i);
