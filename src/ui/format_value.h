// The 8-character form in which every displayed value appears.
#pragma once

#include <string>

namespace veltrix {

inline constexpr int FormattedValueWidth = 8;

// The value rounded half up to the decimals, right-aligned in exactly 8 characters; a zero
// without decimals is 8 blanks. A value that does not fit loses decimals until it does,
// and then takes the exponent form ("1.23E+08"); digits are never cut off.
std::string formatValue(float value, int decimals);

}  // namespace veltrix
