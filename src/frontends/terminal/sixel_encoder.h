// Sixel output of a picture with at most 16 colours: one colour register per palette
// entry, each band of six pixel rows written colour by colour with run lengths.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frontends/terminal/indexed_image.h"

namespace veltrix::terminal {

// Appends the complete DCS sequence; the picture appears at the cursor.
void appendSixel(const IndexedImage& image, const std::array<std::uint32_t, 16>& palette,
                 std::string& out);

}  // namespace veltrix::terminal
