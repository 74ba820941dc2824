// The value of a number typed into a table or entry field.
#pragma once

#include <string_view>

namespace veltrix {

// The characters a typed value may hold.
inline constexpr std::string_view NumberInputChars = "1234567890.- Ee";

// The leading number of the text as a measured value (0 when there is none). A magnitude
// beyond the single-precision range is an overflow (error 6), not an infinity stored.
float typedValue(std::string_view text);

}  // namespace veltrix
