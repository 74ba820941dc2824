// The menu bar: its layout, Alt + letter, the hot letters while Alt is held, bar mode
// after a tap of Alt, and clicks on titles.
#include "ui/menu_bar.h"

#include "machine/keyboard.h"
#include "menu_fixture.h"
#include "ui/menu_geometry.h"

namespace veltrix {
namespace {

class MenuBarTest : public MenuFixture {
  protected:
    MenuBarTest() { drawMenuBar(ui, table); }

    // Main-loop passes until a menu opens (its number) or the input is used up (-1).
    int runPasses() {
        // menuBar is called on each pass, even when no key was read, because pressing and
        // releasing Alt or clicking a title brings no key. Menu 0 is a valid answer, so a negative
        // number stands for none. Using up the input is a normal end here: the bar's state is kept
        // in ui, and a later call goes on from there.
        try {
            for (;;) {
                std::string key = machine.readKey();
                const int menu = menuBar(ui, key, table);
                if (menu >= 0) {
                    return menu;
                }
            }
        } catch (const ScriptEnded&) {
            return -1;
        }
    }

    // Starts at column 3 because the data set name in columns 1 and 2 has its own colour. A shown
    // hot letter or a highlighted title makes this false.
    bool barIsPlain() {
        const ColourScheme& c = ui.colours;
        return attrOf(1, 3, 80) == c.menuColour;
    }
    // Each start is the one before plus the title's length with its blanks, plus 2: 4 + 11 + 2 =
    // 17. The last title has one extra blank, so 59 + 9 + 2 + 1 = 71.
    static constexpr std::array<int, 7> starts{4, 17, 26, 36, 46, 59, 71};
};

TEST_F(MenuBarTest, TitlesAndDataSetNameOnRowOne) {
    for (std::size_t menu = 0; menu < starts.size(); ++menu) {
        const std::string& title = menuText(table, static_cast<int>(menu), 0);
        EXPECT_EQ(text(1, starts[menu], static_cast<int>(title.size())), title) << menu;
    }
    EXPECT_EQ(text(1, 1, 2), "BD");
    EXPECT_EQ(attr(1, 1), 0x17);
    EXPECT_TRUE(barIsPlain());
    // One keyboard scan code for each title in order, for the letters M, D, T, G, A, S and F.
    EXPECT_EQ(ui.menuBarState.hotScanText, std::string({50, 32, 20, 34, 30, 31, 33}));

    app.activeSet = 2;
    drawMenuBar(ui, table);
    EXPECT_EQ(text(1, 1, 2), "AD");
    EXPECT_EQ(attr(1, 1), 0x71);
}

TEST_F(MenuBarTest, TitleSpansAreTheMouseTargets) {
    // A target reaches one column beyond the title on both sides: the first title fills 4 to 14
    // and answers from 3 to 15. Neighbours touch, except for column 69, which the extra blank
    // before the last title leaves free.
    EXPECT_EQ(titleAtColumn(table, 2), -1);
    EXPECT_EQ(titleAtColumn(table, 3), 0);
    EXPECT_EQ(titleAtColumn(table, 15), 0);
    EXPECT_EQ(titleAtColumn(table, 16), 1);
    EXPECT_EQ(titleAtColumn(table, 69), -1);
    EXPECT_EQ(titleAtColumn(table, 79), 6);
    EXPECT_EQ(titleAtColumn(table, 80), -1);
}

TEST_F(MenuBarTest, AltLetterOpensItsMenuAtOnce) {
    script("Alt+D");
    EXPECT_EQ(runPasses(), 1);
    EXPECT_TRUE(barIsPlain());
    EXPECT_TRUE(machine.screen().cursorVisible());
}

TEST_F(MenuBarTest, HoldingAltShowsTheHotLetters) {
    // Alt is never released in this script, so the bar is checked while the key is still held.
    script("AltDown");
    EXPECT_EQ(runPasses(), -1);
    for (int start : starts) {
        EXPECT_EQ(attr(1, start), ui.colours.hotColour) << start;
        EXPECT_EQ(attr(1, start + 1), ui.colours.menuColour) << start;
    }
    script("AltUp");
    runPasses();
    // Releasing Alt with no other key in between starts bar mode; the Alt+X test below shows that
    // a key in between prevents it.
    EXPECT_TRUE(ui.menuBarState.barMode);
}

TEST_F(MenuBarTest, AltWithALetterOfNoTitleOpensNothing) {
    script("Alt+X");
    EXPECT_EQ(runPasses(), -1);
    EXPECT_FALSE(ui.menuBarState.barMode);
    EXPECT_TRUE(barIsPlain());
}

TEST_F(MenuBarTest, BarModeMovesTheHighlightAndOpensTheTitle) {
    script("AltTap");
    EXPECT_EQ(runPasses(), -1);
    const ColourScheme& c = ui.colours;
    EXPECT_TRUE(ui.menuBarState.barMode);
    EXPECT_EQ(attrOf(1, 4, 15), c.selectColour);
    EXPECT_EQ(attr(1, 3), c.selectColour) << "span 3..15, hot letter at 4";
    EXPECT_EQ(attr(1, 4), c.selectHotColour);

    // Bar mode is still on from the first run, so Right moves on from title 0.
    script("Right");
    EXPECT_EQ(runPasses(), -1);
    EXPECT_EQ(attr(1, 17), c.selectHotColour);
    EXPECT_EQ(attrOf(1, 18, 24), c.selectColour);
    EXPECT_EQ(attrOf(1, 5, 15), c.menuColour);
    // The title left behind loses the highlight but keeps its hot letter, since letters can still
    // choose in bar mode.
    EXPECT_EQ(attr(1, 4), c.hotColour);
}

// A person takes a moment between releasing Alt and the next key; a key already waiting
// when Alt goes up counts as typed with Alt.
TEST_F(MenuBarTest, BarModeKeys) {
    struct Case {
        const char* keys;
        int opened;
    };
    // The highlight starts on title 0 and wraps around: Left goes to 6, and Left Right Right
    // passes 6 and 0 to reach 1. Letters match in either case, and a key without a use ends bar
    // mode.
    const Case cases[] = {
        {"AltTap Wait:1 Enter", 0},
        {"AltTap Wait:1 Down", 0},
        {"AltTap Wait:1 Right Up", 1},
        {"AltTap Wait:1 Left Enter", 6},
        {"AltTap Wait:1 Left Right Right Enter", 1},
        {"AltTap Wait:1 \"g\"", 3},
        {"AltTap Wait:1 \"S\"", 5},
        {"AltTap Wait:1 Esc", -1},
        {"AltTap Wait:1 Del", -1},
        {"AltTap Wait:1 AltTap", -1},
        {"AltTap Wait:1 \"x\"", -1},
        {"AltTap Wait:1 F2", -1},
    };
    for (const auto& c : cases) {
        drawMenuBar(ui, table);
        script(c.keys);
        EXPECT_EQ(runPasses(), c.opened) << c.keys;
        EXPECT_FALSE(ui.menuBarState.barMode) << c.keys;
        EXPECT_TRUE(barIsPlain()) << c.keys;
    }
}

TEST_F(MenuBarTest, ClickOnATitleOpensIt) {
    struct Case {
        const char* clicks;
        int opened;
    };
    // Columns 16 and 79 are edge columns of their targets, beside the title text; column 2 lies
    // before the first target, and the last click is one row too low.
    const Case cases[] = {
        {"Click:1,16", 1},
        {"Click:1,79", 6},
        {"Click:1,2", -1},
        {"Click:2,20", -1},
    };
    for (const auto& c : cases) {
        script(c.clicks);
        EXPECT_EQ(runPasses(), c.opened) << c.clicks;
        // runPasses returns as soon as a menu opens, so the rest of the click is cleared away
        // before the next case.
        drainInput();
    }
}

}  // namespace
}  // namespace veltrix
