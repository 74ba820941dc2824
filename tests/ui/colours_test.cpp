// The colour scheme on the three kinds of display, and the window colours it may keep.
#include "ui/colours.h"

#include "ui_fixture.h"

namespace veltrix {
namespace {

using ColoursTest = UiFixture;

TEST_F(ColoursTest, SchemeFollowsTheDisplay) {
    struct Case {
        const char* name;
        int monochrome, monitorType;
        int blue, grey, brightWhite;
        int menu, disabled, select, hot, selectHot;
        int pointerBackground;
    };
    const Case cases[] = {
        {"colour", 0, 3, 1, 8, 15, 0x30, 0x78, 0x4F, 0x34, 0x4F, 4},
        {"monochrome", 1, 3, 7, 7, 15, 0x7F, 0x07, 0x0F, 0x07, 0x70, 0},
        {"hercules", 1, 2, 7, 7, 15, 0x70, 0x07, 0x07, 0x07, 0x07, 0},
    };
    for (const auto& c : cases) {
        app.monochrome = static_cast<std::int16_t>(c.monochrome);
        app.monitorType = static_cast<std::int16_t>(c.monitorType);
        std::int16_t keep = 1;
        applyColourScheme(ui, keep);
        const ColourScheme& s = ui.colours;
        EXPECT_EQ(s.palette[0], 0) << c.name;
        EXPECT_EQ(s.palette[1], c.blue) << c.name;
        EXPECT_EQ(s.palette[8], c.grey) << c.name;
        EXPECT_EQ(s.palette[14], c.monochrome ? 7 : 14) << c.name;
        EXPECT_EQ(s.palette[15], c.brightWhite) << c.name;
        EXPECT_EQ(s.menuColour, c.menu) << c.name;
        EXPECT_EQ(s.disabledColour, c.disabled) << c.name;
        EXPECT_EQ(s.selectColour, c.select) << c.name;
        EXPECT_EQ(s.hotColour, c.hot) << c.name;
        EXPECT_EQ(s.selectHotColour, c.selectHot) << c.name;
        EXPECT_EQ(app.boxColour, c.monochrome ? 7 : 4) << c.name;
        EXPECT_EQ(machine.screen().frame().pointerForeground, -2) << c.name;
        EXPECT_EQ(machine.screen().frame().pointerBackground, c.pointerBackground) << c.name;
    }
}

TEST_F(ColoursTest, KeepFlagDecidesOverTheWindowColours) {
    app.colourTable.fill(9);
    std::int16_t keep = 1;
    applyColourScheme(ui, keep);
    EXPECT_EQ(keep, 0);
    for (int slot = 1; slot <= 7; ++slot) {
        EXPECT_EQ(app.colourTable[static_cast<std::size_t>(slot)], 9) << slot;
    }

    applyColourScheme(ui, keep);
    EXPECT_EQ(keep, 0);
    const std::array<int, 8> defaults{9, 2, 6, 3, 5, 1, 4, 4};
    for (std::size_t slot = 0; slot < defaults.size(); ++slot) {
        EXPECT_EQ(app.colourTable[slot], defaults[slot]) << slot;
    }

    app.monochrome = 1;
    applyColourScheme(ui, keep);
    for (std::size_t slot = 1; slot <= 7; ++slot) {
        EXPECT_EQ(app.colourTable[slot], 7) << slot;
    }
}

TEST_F(ColoursTest, WindowTextIsWhiteOrBlackOnTheMenusColour) {
    app.colourTable[4] = 5;
    app.currentMenuSlot = 4;
    EXPECT_EQ(whiteOnWindow(ui), 0x5F);
    EXPECT_EQ(blackOnWindow(ui), 0x50);
}

TEST_F(ColoursTest, ProbeReportsColourWithoutBiosDataArea) {
    app.monochrome = 1;
    probeMonochrome(ui);
    EXPECT_EQ(app.monochrome, 0);
}

}  // namespace
}  // namespace veltrix
