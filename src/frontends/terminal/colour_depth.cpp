#include "frontends/terminal/colour_depth.h"

#include <array>
#include <charconv>

#include "frontends/terminal/escape_numbers.h"
#include "frontends/terminal/pc_colours.h"

namespace veltrix::terminal {

namespace {

constexpr std::array<int, 6> cubeLevels = {0, 95, 135, 175, 215, 255};

int red(std::uint32_t rgb) {
    return static_cast<int>((rgb >> 16) & 0xFF);
}
int green(std::uint32_t rgb) {
    return static_cast<int>((rgb >> 8) & 0xFF);
}
int blue(std::uint32_t rgb) {
    return static_cast<int>(rgb & 0xFF);
}

int distance(std::uint32_t a, int r, int g, int b) {
    const int dr = red(a) - r;
    const int dg = green(a) - g;
    const int db = blue(a) - b;
    return dr * dr + dg * dg + db * db;
}

int nearestCubeLevel(int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
        const int d = v - cubeLevels[static_cast<std::size_t>(i)];
        const int bestD = v - cubeLevels[static_cast<std::size_t>(best)];
        if (d * d < bestD * bestD) {
            best = i;
        }
    }
    return best;
}

}  // namespace

std::optional<ColourDepth> colourDepthNamed(std::string_view name) {
    if (name == "direct") {
        return ColourDepth::Direct;
    }
    if (name == "256") {
        return ColourDepth::Palette256;
    }
    if (name == "16") {
        return ColourDepth::Ansi16;
    }
    return std::nullopt;
}

std::string_view nameOf(ColourDepth depth) {
    switch (depth) {
        case ColourDepth::Direct:
            return "direct";
        case ColourDepth::Palette256:
            return "256";
        case ColourDepth::Ansi16:
            return "16";
    }
    return "16";
}

int nearestPaletteEntry(std::uint32_t rgb) {
    // The cube, each channel to its nearest level; then the grey ramp 8, 18 .. 238.
    const int r = nearestCubeLevel(red(rgb));
    const int g = nearestCubeLevel(green(rgb));
    const int b = nearestCubeLevel(blue(rgb));
    int best = 16 + 36 * r + 6 * g + b;
    int bestDistance =
        distance(rgb, cubeLevels[static_cast<std::size_t>(r)],
                 cubeLevels[static_cast<std::size_t>(g)], cubeLevels[static_cast<std::size_t>(b)]);
    for (int i = 0; i < 24; ++i) {
        const int level = 8 + 10 * i;
        const int d = distance(rgb, level, level, level);
        if (d < bestDistance) {
            bestDistance = d;
            best = 232 + i;
        }
    }
    return best;
}

int nearestAnsiColour(std::uint32_t rgb) {
    int best = 0;
    int bestDistance = distance(rgb, 0, 0, 0);
    for (int pc = 1; pc < 16; ++pc) {
        const std::uint32_t c = pcColourRgb[static_cast<std::size_t>(pc)];
        const int d = distance(rgb, red(c), green(c), blue(c));
        if (d < bestDistance) {
            bestDistance = d;
            best = pc;
        }
    }
    return ansiColourOf(best);
}

void appendColourParameters(std::string& out, bool foreground, std::uint32_t rgb,
                            ColourDepth depth) {
    switch (depth) {
        case ColourDepth::Direct:
            out += foreground ? "38;2;" : "48;2;";
            appendNumber(out, red(rgb));
            out += ';';
            appendNumber(out, green(rgb));
            out += ';';
            appendNumber(out, blue(rgb));
            return;
        case ColourDepth::Palette256:
            out += foreground ? "38;5;" : "48;5;";
            appendNumber(out, nearestPaletteEntry(rgb));
            return;
        case ColourDepth::Ansi16: {
            const int ansi = nearestAnsiColour(rgb);
            appendNumber(out, (ansi >= 8 ? 90 : 30) + (foreground ? 0 : 10) + (ansi & 7));
            return;
        }
    }
}

}  // namespace veltrix::terminal
