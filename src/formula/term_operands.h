// Finding the operands of an operator or function name in a term.
#pragma once

#include <cstddef>

#include "formula/term_items.h"

namespace veltrix {

struct Operand {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the last item
    double value = 0.0;
};

// End of the number written from `at` on (digits, one point, an exponent letter with an
// optional sign and digits); `at` itself when no digit is there.
std::size_t literalEnd(const TermItems& items, std::size_t at);

// The operand starting at `at`: an optional sign that leads into a number, then a written
// number or a computed value. Throws TermFailure when there is none.
Operand operandAfter(const TermItems& items, std::size_t at);

// The operand ending just before the operator at `at`. A sign in front of it belongs to it
// when no digit, point or value stands left of the sign (2*-3: the operand is -3); otherwise
// the sign is the operator before it. Throws TermFailure when there is none.
Operand operandBefore(const TermItems& items, std::size_t at);

}  // namespace veltrix
