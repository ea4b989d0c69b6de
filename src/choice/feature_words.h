// The feature slots in words, for players who have never read the rules: what each value measures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the words of a slot may need to know of the move besides the value.
struct MovedPiece {
  int32_t kind = 0;          // the kind standing on the to-square after the move (a promoted pawn: queen)
  bool fromHomeRow = false;  // the move starts on the mover's first rank
};

// The slot's name as scripts read it ("capturedKind", "givesCheck"); "rounding" for slot 0, the
// rounding of the running sum; empty for a slot that carries no feature.
std::string_view featureName(int32_t slot);

// What a non-zero value of slot says about the move, without the value: "takes a knight", "checks",
// "develops the knight", "moves a piece straight back". Slot 0 is the rounding of the count.
std::string featurePhrase(int32_t slot, double value, const MovedPiece& piece);

// A value as the explanation writes it, to the tenth: "2", "-10", "0.3".
std::string valueText(double value);

// The same with its sign: "+2", "-10", "+0.3".
std::string signedValue(double value);
