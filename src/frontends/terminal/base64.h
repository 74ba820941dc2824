// Standard base64 (with padding), as the kitty graphics protocol carries image data.
#pragma once

#include <string>
#include <string_view>

namespace veltrix::terminal {

void appendBase64(std::string_view bytes, std::string& out);

}  // namespace veltrix::terminal
