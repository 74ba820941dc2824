#include "ui/separator_line.h"

#include <algorithm>

namespace veltrix {

std::string separatorLine(int width) {
    std::string s(1, '\xC7');  // ╟
    s.append(static_cast<std::size_t>(std::max(0, width - 2)), '\xC4');
    s.push_back('\xB6');  // ╢
    return s;
}

}  // namespace veltrix
