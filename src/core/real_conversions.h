// The three conversions of reals to integers. Each caller names the one it uses.
#pragma once

#include <cstdint>

namespace veltrix {

// Nearest integer, halves to even. Throws ProgramError 6 outside 16 bits.
std::int16_t roundToInt16(double value);
// Largest integer not above the value. Throws ProgramError 6 outside 16 bits.
std::int16_t integerPart16(double value);
// Towards zero. Throws ProgramError 6 outside 16 bits.
std::int16_t truncate16(double value);

// The same without the 16-bit limit (for 32-bit counts and intermediate values).
double roundHalfEven(double value);

}  // namespace veltrix
