// The 16 colours of the PC text screen and how a terminal is told to show them.
#pragma once

#include <array>
#include <cstdint>

namespace veltrix::terminal {

// 0xRRGGBB of PC colour 0..15 (the CGA/EGA text palette, brown included).
inline constexpr std::array<std::uint32_t, 16> pcColourRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// ANSI colour number 0..15 of a PC colour: the PC orders the bits blue, green, red, the
// terminal red, green, blue; the intensity bit picks the bright half.
constexpr int ansiColourOf(int pcColour) {
    const int low = ((pcColour & 1) << 2) | (pcColour & 2) | ((pcColour & 4) >> 2);
    return low | (pcColour & 8);
}

}  // namespace veltrix::terminal
