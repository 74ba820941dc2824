// The decimal parameters of escape sequences, appended without a locale or a stream.
#pragma once

#include <charconv>
#include <string>

namespace veltrix::terminal {

inline void appendNumber(std::string& out, int n) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

}  // namespace veltrix::terminal
