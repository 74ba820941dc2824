// The line that divides a double-bordered window inside: "╟──...──╢".
#pragma once

#include <string>

namespace veltrix {

// A separator as wide as the window, border cells included.
std::string separatorLine(int width);

}  // namespace veltrix
