// The evaluation of a typed arithmetic term in which every variable is already a number.
#pragma once

#include <string>

namespace veltrix {

// On success `result` holds the value and the text is unchanged. On failure (bad syntax, an
// unknown name, a domain error, a zero divisor, overflow) `result` is 0 and the text gets a
// leading "%", which callers test for. Never throws a failure of the term.
// A carriage return ends the term; what follows it is not read.
void evaluateTerm(std::string& text, double& result);

}  // namespace veltrix
