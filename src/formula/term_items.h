// The working form of a term while it is rewritten: its characters, with every part already
// computed held as one item carrying its value in binary. A computed part thus stays one
// operand, whatever its sign, and never fuses with the digits beside it.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace veltrix {

struct TermItem {
    char symbol = 0;  // 0: a computed value
    double value = 0.0;
};
using TermItems = std::vector<TermItem>;

// Thrown inside the evaluator for any failing term; evaluateTerm turns it into the "%" mark.
struct TermFailure {};

inline bool isValue(const TermItem& item) {
    return item.symbol == 0;
}
inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool isSign(char c) {
    return c == '+' || c == '-';
}
inline bool isExponentLetter(char c) {
    return c == 'D' || c == 'E';
}

// Overflow and undefined results (NaN) are failures of the term.
inline double finite(double value) {
    if (!std::isfinite(value)) {
        throw TermFailure{};
    }
    return value;
}

// Puts the value in place of items [begin, end).
inline void replaceByValue(TermItems& items, std::size_t begin, std::size_t end, double value) {
    items[begin] = TermItem{0, finite(value)};
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(begin) + 1,
                items.begin() + static_cast<std::ptrdiff_t>(end));
}

}  // namespace veltrix
