// Text and number helpers of the machine services, shared by the screen, the dialogs and
// the formula evaluator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace veltrix {

int textLength(std::string_view text);
// Code of the first character; -1 for an empty text.
int firstCode(std::string_view text);
// The number text formatted by a picture of the form [+]#...#[.#...#].
std::string formatUsing(std::string_view numberText, std::string_view picture);
// n! for 0 <= n <= 170 from a table; -1.0 for any other n.
double factorial(int n);
// Removes every blank that is not between double quotes.
void removeBlanks(std::string& text);
// Non-overlapping occurrences of the pattern from the left; '?' matches any character.
int countPattern(std::string_view text, std::string_view pattern);
// 1-based position of the ')' that closes the first '('; 0 when there is none.
int matchParen(std::string_view text);
inline std::int16_t maxOf(std::int16_t a, std::int16_t b) {
    return a > b ? a : b;
}
inline std::int16_t minOf(std::int16_t a, std::int16_t b) {
    return a < b ? a : b;
}

// Pads on the right with blanks to the width; a longer text stays as it is.
std::string padRight(std::string_view text, std::size_t width);
// A label: padded to 12 characters; a longer text throws ProgramError 5.
std::string padLabel(std::string_view text);

}  // namespace veltrix
