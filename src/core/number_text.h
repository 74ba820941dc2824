// The standard number text: how a number is written wherever no format is given
// (data files, status lines, messages, the formula evaluator).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrix {

// A blank (value 0 or more) or "-", then the decimal digits.
std::string numberText(std::int16_t value);
// Rounded half up to 7 significant digits; fixed or "E" exponent notation. Infinities and
// NaN have no text: they throw ProgramError 6, like the overflow that made them.
std::string numberText(float value);
// Rounded half up to 16 significant digits; fixed or "D" exponent notation.
std::string numberText(double value);

// Reads a decimal text as a number the way the program reads labels and typed values:
// leading blanks skipped, an optional sign, digits, point, exponent with E or D; reading
// stops at the first character that does not fit. An empty or non-numeric text gives 0.
// A magnitude beyond the double range throws ProgramError 6; one below it reads as 0.
double numberValue(std::string_view text);

}  // namespace veltrix
