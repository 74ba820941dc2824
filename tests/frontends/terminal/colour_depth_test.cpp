// The PC colours at each colour depth: the palette entries nearest to them (xterm's cube
// levels 0, 95, 135, 175, 215, 255 and grey ramp 8, 18 .. 238) and the ANSI numbers.
#include "frontends/terminal/colour_depth.h"

#include <gtest/gtest.h>

#include "frontends/terminal/pc_colours.h"

namespace veltrix::terminal {
namespace {

TEST(ColourDepth, PcColoursInThe256PaletteAndAsAnsiColours) {
    struct Case {
        int pc;
        int entry;  // 16 + 36 r + 6 g + b, or 232 + grey step
        int ansi;
    };
    const Case cases[] = {
        {0, 16, 0},     // black
        {1, 19, 4},     // blue AA: level 175
        {6, 130, 3},    // brown AA5500: 175, 95, 0 - not an olive
        {7, 248, 7},    // light grey AAAAAA: grey 168 beats the cube's 175
        {8, 240, 8},    // dark grey 555555: grey 88 beats the cube's 95
        {9, 63, 12},    // light blue 5555FF: 95, 95, 255
        {14, 227, 11},  // yellow FFFF55
        {15, 231, 15},  // white
    };
    for (const Case& c : cases) {
        const std::uint32_t rgb = pcColourRgb[static_cast<std::size_t>(c.pc)];
        EXPECT_EQ(nearestPaletteEntry(rgb), c.entry) << c.pc;
        EXPECT_EQ(nearestAnsiColour(rgb), c.ansi) << c.pc;
    }
    // Colours of no PC palette go to the nearest PC colour first.
    EXPECT_EQ(nearestAnsiColour(0xA05000), 3);
    std::string out;
    appendColourParameters(out, true, 0xAA5500, ColourDepth::Direct);
    appendColourParameters(out, false, 0xAA5500, ColourDepth::Palette256);
    appendColourParameters(out, false, 0xAA5500, ColourDepth::Ansi16);
    EXPECT_EQ(out, "38;2;170;85;048;5;13043");
    EXPECT_EQ(colourDepthNamed("256"), ColourDepth::Palette256);
    EXPECT_FALSE(colourDepthNamed("88"));
}

}  // namespace
}  // namespace veltrix::terminal
