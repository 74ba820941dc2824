// Putting a measured value into a term typed in a variable such as "yb".
#pragma once

#include <string>
#include <string_view>

namespace veltrix {

// Replaces every occurrence of the variable by the value in its standard number text, each
// in parentheses, so that a negative value stays one operand: "5-yb^2" with yb = -3 reads
// as 5-(-3)^2 = -4, not as 5--3^2, whose signs would merge into 5+3^2. The variable is
// matched exactly (case-sensitive).
std::string substituteVariable(std::string_view term, std::string_view variable, float value);

}  // namespace veltrix
