// The one table of the features' words. Each phrase says what its feature measures and nothing more.
#include "choice/feature_words.h"

#include <cmath>

#include "chess/board.h"
#include "choice/features.h"

namespace {

constexpr const char* kKindNames[7] = {"", "pawn", "knight", "bishop", "rook", "queen", "king"};

const char* kindName(int32_t kind) { return kind >= 1 && kind <= 6 ? kKindNames[kind] : "piece"; }

// "a knight", "2 knights".
std::string knightsCounted(int32_t count) {
  return count == 1 ? std::string("a knight") : std::to_string(count) + " knights";
}

// The names, slot k at k; slot 0 is the rounding, not a feature.
constexpr std::string_view kSlotNames[33] = {"rounding",
                                             "capturedKind",
                                             "givesCheck",
                                             "matesOpponent",
                                             "stalematesOpponent",
                                             "allowsMate",
                                             "knightDevelopment",
                                             "knightFork",
                                             "",
                                             "",
                                             "bishopDevelopment",
                                             "castles",
                                             "hangingPenalty",
                                             "tradeGain",
                                             "safePawnCapture",
                                             "pawnThreat",
                                             "exposure",
                                             "pawnShelter",
                                             "pawnCentrality",
                                             "pieceBias",
                                             "pawnControl",
                                             "moveReversal",
                                             "pawnFormation",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             "",
                                             ""};

}  // namespace

std::string_view featureName(int32_t slot) { return slot >= 0 && slot <= 32 ? kSlotNames[slot] : ""; }

std::string featurePhrase(int32_t slot, double value, const MovedPiece& piece) {
  const int32_t whole = static_cast<int32_t>(std::lround(value));
  switch (slot) {
    case 0: return std::abs(value) == 0.5 ? "a half rounded to the even whole number" : "rounded to a whole number";
    case kCapturedKindSlot: return std::string("takes a ") + kindName(whole);
    case kGivesCheckSlot: return "checks";
    case kMatesOpponentSlot: return "mates";
    case kStalematesOpponentSlot: return "stalemates: leaves the opponent no move, not in check";
    case kAllowsMateSlot: return "allows a mate in reply";
    case kKnightDevelopmentSlot: return whole > 0 ? "develops the knight" : "puts the knight on an edge file";
    case kKnightForkSlot: return "the knight attacks bigger pieces";
    case kBishopDevelopmentSlot: {
      if (!piece.fromHomeRow) return knightsCounted(whole) + " 3 squares in line with the bishop";
      if (whole == 1) return "develops the bishop";
      return "develops the bishop, " + knightsCounted(whole - 1) + " 3 squares in line";
    }
    case kCastlesSlot: return "castles";
    case kHangingPenaltySlot:
      return std::string("leaves the ") + kindName(piece.kind) + " where it can be taken and not taken back";
    case kTradeGainSlot: return whole == 1 ? "takes a piece of its own kind" : "takes a bigger piece";
    case kSafePawnCaptureSlot: return "takes with a pawn that no reply can take";
    case kPawnThreatSlot: return "the pawn has a piece diagonally ahead";
    case kExposureSlot: return "the replies can take pieces worth " + std::to_string(-whole) + " in all";
    case kPawnShelterSlot:
      return whole > 0 ? "own pawns diagonally behind the pawn" : "the pawn leaves the front of its king";
    case kPawnCentralitySlot:
      return whole > 0     ? "a pawn to the d- or e-file"
             : whole == -1 ? "a pawn to the b- or g-file"
                           : "a pawn to the a- or h-file";
    case kPieceBiasSlot: return piece.kind == kKing ? "moves the king" : std::string("moves a ") + kindName(piece.kind);
    case kPawnControlSlot: {
      // The slot is a tenth of the count of attacks on the square, its own less the opponent's.
      const std::string more = std::to_string(std::lround(std::abs(value) * 10)) + " more of ";
      return more + (value > 0 ? "its pieces than the opponent's" : "the opponent's pieces than its own") +
             " watch the pawn's square";
    }
    case kMoveReversalSlot: return "moves a piece straight back";
    case kPawnFormationSlot: return "leaves a pawn with own pawns diagonally ahead on both sides";
    default: return {};
  }
}

std::string valueText(double value) {
  // Every value is a whole number or a number of tenths (slot 20 and its rounding): written from the
  // tenths, which no formatting of the platform's can vary.
  const long tenths = std::lround(value * 10);
  const long magnitude = std::abs(tenths);
  std::string text;
  if (tenths < 0) text += '-';
  text += std::to_string(magnitude / 10);
  if (magnitude % 10 != 0) {
    text += '.';
    text += static_cast<char>('0' + magnitude % 10);
  }
  return text;
}

std::string signedValue(double value) {
  std::string text;
  if (value >= 0) text += '+';
  text += valueText(value);
  return text;
}
