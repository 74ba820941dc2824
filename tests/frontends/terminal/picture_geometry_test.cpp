#include "frontends/terminal/picture_geometry.h"

#include <gtest/gtest.h>

#include "frontends/terminal/picture_method.h"
#include "frontends/terminal/picture_presenter.h"

namespace veltrix::terminal {
namespace {

using Unit = PointerPosition::Unit;

PictureSetup setupFor(PictureMethod method, int cellWidth, int cellHeight, int rows = 40) {
    PictureSetup s;
    s.choice.method = method;
    s.cellWidth = cellWidth;
    s.cellHeight = cellHeight;
    s.terminalRows = rows;
    return s;
}

TEST(PictureGeometry, PointerPositionsBecomeDevicePixelsOverTheGraphicsPage) {
    const struct {
        const char* name;
        PictureSetup setup;
        int deviceWidth, deviceHeight;
        PointerPosition raw;
        bool graphics;
        PointerPosition want;
    } cases[] = {
        // Cells: the page pixel under the cell's centre (8 x 14 pixels a cell on EGA).
        {"cell top-left",
         setupFor(PictureMethod::Symbols, 0, 0),
         640,
         350,
         {Unit::Cell, 1, 1},
         true,
         {Unit::DevicePixel, 4, 7}},
        {"cell bottom-right",
         setupFor(PictureMethod::Symbols, 0, 0),
         640,
         350,
         {Unit::Cell, 80, 25},
         true,
         {Unit::DevicePixel, 636, 343}},
        {"cell on CGA",
         setupFor(PictureMethod::Kitty, 0, 0),
         640,
         200,
         {Unit::Cell, 41, 13},
         true,
         {Unit::DevicePixel, 324, 100}},
        {"cell on Hercules",
         setupFor(PictureMethod::Kitty, 0, 0),
         720,
         348,
         {Unit::Cell, 80, 25},
         true,
         {Unit::DevicePixel, 715, 341}},
        {"cell in the 40-column mode",
         setupFor(PictureMethod::Symbols, 0, 0),
         320,
         200,
         {Unit::Cell, 2, 1},
         true,
         {Unit::DevicePixel, 6, 4}},
        // Terminal pixels scaled to the picture's extent of 80 x 25 cells of 10 x 20.
        {"pixel origin",
         setupFor(PictureMethod::Kitty, 10, 20),
         640,
         350,
         {Unit::DevicePixel, 0, 0},
         true,
         {Unit::DevicePixel, 0, 0}},
        {"pixel middle",
         setupFor(PictureMethod::Kitty, 10, 20),
         640,
         350,
         {Unit::DevicePixel, 400, 250},
         true,
         {Unit::DevicePixel, 320, 175}},
        {"pixel last",
         setupFor(PictureMethod::Kitty, 10, 20),
         640,
         350,
         {Unit::DevicePixel, 799, 499},
         true,
         {Unit::DevicePixel, 639, 349}},
        {"pixel beyond the picture",
         setupFor(PictureMethod::Kitty, 10, 20),
         640,
         350,
         {Unit::DevicePixel, 5000, 5000},
         true,
         {Unit::DevicePixel, 639, 349}},
        // A sixel picture on a 25-row terminal spans 24 rows.
        {"sixel short of the bottom row",
         setupFor(PictureMethod::Sixel, 10, 20, 25),
         640,
         350,
         {Unit::DevicePixel, 0, 479},
         true,
         {Unit::DevicePixel, 0, 349}},
        {"sixel with the cell size unknown",
         setupFor(PictureMethod::Sixel, 0, 0),
         640,
         350,
         {Unit::Cell, 80, 25},
         true,
         {Unit::DevicePixel, 636, 343}},
        // On the text screen cells stay cells; pixels become the cell they are in.
        {"text cell",
         setupFor(PictureMethod::Kitty, 10, 20),
         0,
         0,
         {Unit::Cell, 17, 9},
         false,
         {Unit::Cell, 17, 9}},
        {"text pixel",
         setupFor(PictureMethod::Kitty, 10, 20),
         0,
         0,
         {Unit::DevicePixel, 169, 180},
         false,
         {Unit::Cell, 17, 10}},
        {"text pixel beyond the grid",
         setupFor(PictureMethod::Kitty, 10, 20),
         0,
         0,
         {Unit::DevicePixel, 1000, 900},
         false,
         {Unit::Cell, 80, 25}},
    };
    for (const auto& c : cases) {
        const PictureGeometry g = pictureGeometry(c.setup, c.deviceWidth, c.deviceHeight);
        const PointerPosition got = mapPointer(c.raw, c.graphics, g);
        EXPECT_EQ(got.unit, c.want.unit) << c.name;
        EXPECT_EQ(got.x, c.want.x) << c.name;
        EXPECT_EQ(got.y, c.want.y) << c.name;
    }
}

TEST(PictureMethod, ChoiceFollowsTheAnswersAndTmux) {
    TerminalCapabilities kitty;
    kitty.kittyGraphics = true;
    kitty.sixel = true;
    TerminalCapabilities sixel;
    sixel.sixel = true;
    const TerminalCapabilities plain;
    const struct {
        const char* name;
        PictureMethod asked;
        TerminalCapabilities caps;
        PictureEnvironment env;
        PictureMethod want;
        bool wrap;
    } cases[] = {
        {"kitty first", PictureMethod::Auto, kitty, {}, PictureMethod::Kitty, false},
        {"then sixel", PictureMethod::Auto, sixel, {}, PictureMethod::Sixel, false},
        {"else symbols", PictureMethod::Auto, plain, {}, PictureMethod::Symbols, false},
        {"tmux gets symbols",
         PictureMethod::Auto,
         kitty,
         {true, false},
         PictureMethod::Symbols,
         false},
        {"tmux with passthrough",
         PictureMethod::Auto,
         kitty,
         {true, true},
         PictureMethod::Kitty,
         true},
        {"asked for stays", PictureMethod::Sixel, plain, {}, PictureMethod::Sixel, false},
        {"asked for in tmux",
         PictureMethod::Kitty,
         plain,
         {true, true},
         PictureMethod::Kitty,
         true},
        {"notice asked for", PictureMethod::Text, kitty, {}, PictureMethod::Text, false},
        {"passthrough outside tmux",
         PictureMethod::Auto,
         kitty,
         {false, true},
         PictureMethod::Kitty,
         false},
    };
    for (const auto& c : cases) {
        const PictureChoice choice = choosePictureMethod(c.asked, c.caps, c.env);
        EXPECT_EQ(choice.method, c.want) << c.name;
        EXPECT_EQ(choice.wrapForTmux, c.wrap) << c.name;
    }
}

}  // namespace
}  // namespace veltrix::terminal
