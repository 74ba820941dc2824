// The code page 437 bitmap fonts of the graphics modes: 8 x 8 (CGA modes), 8 x 14
// (EGA/VGA) and 9 x 14 (Hercules). The bitmaps are converted from the system's console
// fonts at build time.
#pragma once

#include <cstdint>

namespace veltrix {

// One byte per glyph row, bit 7 the leftmost pixel, glyphs in CP437 order.
extern const std::uint8_t cp437Font8x8[256 * 8];
extern const std::uint8_t cp437Font8x14[256 * 14];

struct GraphicsFont {
    int width = 8;
    int height = 8;
    const std::uint8_t* rows = cp437Font8x8;

    // Whether the glyph of ch has a dot at (x, y) of its cell.
    bool dot(std::uint8_t ch, int x, int y) const;
};

inline constexpr GraphicsFont font8x8{8, 8, cp437Font8x8};
inline constexpr GraphicsFont font8x14{8, 14, cp437Font8x14};
// The monochrome adapter's 9-dot cell: the ninth column repeats the eighth for the line
// drawing characters 0xC0..0xDF, so frames join up, and is blank for all others.
inline constexpr GraphicsFont font9x14{9, 14, cp437Font8x14};

}  // namespace veltrix
