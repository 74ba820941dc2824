// The functions a term may name, in the order they are looked for: a longer name comes
// before every name it contains (ARCSINH before SINH before SIN).
#pragma once

#include <array>
#include <string_view>

namespace veltrix {

struct TermFunction {
    std::string_view name;
    // Throws TermFailure outside the function's domain or on overflow.
    double (*compute)(double x);
};

extern const std::array<TermFunction, 27> termFunctions;

}  // namespace veltrix
