// How many colours the terminal shows, and how a colour is asked of it at each depth.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace veltrix::terminal {

// Direct: 24-bit colour. Palette256: the nearest entries of the xterm 256-colour palette's
// fixed cube and grey ramp. Ansi16: the 16 colours every terminal has, named by number, so
// the terminal's theme decides how they look.
enum class ColourDepth { Direct, Palette256, Ansi16 };

std::optional<ColourDepth> colourDepthNamed(std::string_view name);  // direct, 256, 16
std::string_view nameOf(ColourDepth depth);

// Index 16..255 of the 256-colour palette nearest to 0xRRGGBB. The first 16 entries are
// left out: terminals theme them.
int nearestPaletteEntry(std::uint32_t rgb);
// ANSI colour number 0..15 nearest to 0xRRGGBB, by way of the nearest PC colour.
int nearestAnsiColour(std::uint32_t rgb);

// Appends the SGR parameters (without CSI and 'm') that set 0xRRGGBB as foreground or
// background.
void appendColourParameters(std::string& out, bool foreground, std::uint32_t rgb,
                            ColourDepth depth);

}  // namespace veltrix::terminal
