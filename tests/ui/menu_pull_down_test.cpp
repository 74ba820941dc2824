// The pull-down box: its drawing and place, keys, hot letters, Alt + letter, the mouse
// (click, drag, the Logitech rule) and the screen left behind.
#include "menu_fixture.h"
#include "ui/menu_bar.h"
#include "ui/menu_geometry.h"
#include "ui/pull_down.h"

namespace veltrix {
namespace {

class PullDownTest : public MenuFixture {
  protected:
    PullDownTest() {
        // Distinct from the highlight, so the hot letter inside it shows.
        ui.colours.selectHotColour = 0x4E;
        drawMenuBar(ui, table);
        ui.pullDownState.mainMenuHelp = [this](Ui&) {
            ++helpShown;
            snapshot = machine.screen().frame().cells;
        };
    }

    struct Choice {
        int menu = -1;
        int item = -1;
        bool operator==(const Choice&) const = default;
    };
    // Runs the pull-down of the menu with the input; {-1, -1} when it never returned.
    Choice choose(int menu, int item, const std::string& input) {
        script(input);
        try {
            if (pullDown(ui, table, menu, item)) {
                return {menu, item};
            }
            return {menu, 0};
        } catch (const ScriptEnded&) {
            return {};
        }
    }

    CellWord shot(int row, int column) const {
        return snapshot[static_cast<std::size_t>((row - 1) * TextColumns + column - 1)];
    }
    std::string shotText(int row, int column, int count) const {
        std::string s;
        for (int c = column; c < column + count; ++c) {
            s += static_cast<char>(cellChar(shot(row, c)));
        }
        return s;
    }
    int shotAttr(int row, int column) const { return cellAttr(shot(row, column)); }

    int helpShown = 0;
    decltype(TextFrame::cells) snapshot{};

    // Holds the left button down on a cell before the pull-down starts.
    void holdLeftButtonAt(int row, int column) {
        script("Press:" + std::to_string(row) + "," + std::to_string(column));
        int x = 0, y = 0, buttons = 0;
        while (buttons == 0) {
            machine.mouseState(x, y, buttons);
        }
    }
};

TEST_F(PullDownTest, BoxUnderItsTitle) {
    EXPECT_EQ(choose(1, 0, "F1 Enter"), (Choice{1, 1}));
    const ColourScheme& c = ui.colours;
    // "Datei  " starts at column 17: span and box left at 16, longest entry 15, right 32.
    EXPECT_EQ(shotText(2, 15, 19), "┌┴───────┴────────┐"_cp);
    EXPECT_EQ(shotText(3, 15, 19), "│ Daten Laden     │"_cp);
    EXPECT_EQ(shotText(6, 15, 19), "├─────────────────┤"_cp);
    EXPECT_EQ(shotText(8, 15, 19), "└─────────────────┘"_cp);
    EXPECT_EQ(shotAttr(1, 16), 10) << "open title in its window colour";
    EXPECT_EQ(shotAttr(1, 24), 10);
    EXPECT_EQ(shotAttr(1, 25), c.menuColour);
    // Entry 1 highlighted with its hot letter, its help line on row 25.
    EXPECT_EQ(shotAttr(3, 16), c.selectColour);
    EXPECT_EQ(shotAttr(3, 17), c.selectHotColour);
    EXPECT_EQ(shotAttr(3, 32), c.selectColour);
    EXPECT_EQ(shotText(25, 1, 9), "help 1.1 ");
    EXPECT_EQ(shotAttr(25, 1), c.menuColour);
    // Hot letter at its position; a disabled entry without one.
    EXPECT_EQ(shotAttr(4, 19), c.hotColour);
    EXPECT_EQ(shotAttr(4, 18), c.menuColour);
    EXPECT_EQ(shotAttr(5, 17), c.disabledColour);
    EXPECT_EQ(shotAttr(5, 23), c.disabledColour);
    // Shadow: two columns right from row 3, one row below from column 17.
    EXPECT_EQ(shotAttr(3, 34), 8);
    EXPECT_EQ(shotAttr(9, 35), 8);
    EXPECT_EQ(shotAttr(2, 34), 0x07);
    EXPECT_EQ(shotAttr(9, 17), 8);
    EXPECT_EQ(shotAttr(9, 16), 0x07);
    EXPECT_EQ(helpShown, 1);
}

TEST_F(PullDownTest, ClosingLeavesTheScreenAsItWas) {
    for (int r = 2; r <= 24; ++r) {
        machine.printAt(std::string(80, static_cast<char>('a' + r % 26)), r, 1, r);
    }
    const auto before = machine.screen().frame().cells;
    EXPECT_EQ(choose(1, 0, "Down Enter"), (Choice{1, 2}));
    const auto& after = machine.screen().frame().cells;
    EXPECT_TRUE(std::equal(before.begin() + TextColumns, before.begin() + 24 * TextColumns,
                           after.begin() + TextColumns));
    EXPECT_TRUE(ui.pullDownState.savedArea.empty());
}

TEST_F(PullDownTest, KeysChooseAnEnabledEntry) {
    struct Case {
        int menu;
        const char* keys;
        Choice chosen;
    };
    const Case cases[] = {
        {0, "Enter", {0, 1}},
        {0, "Esc Enter", {0, 1}},
        {0, "Down Enter", {0, 3}},
        {0, "Down Down Down Enter", {0, 1}},
        {0, "Up Enter", {0, 5}},
        {0, "Up Up Enter", {0, 3}},
        {0, "End Home Enter", {0, 1}},
        {0, "\"m\" Enter", {0, 5}},
        {0, "\"x\" Enter", {0, 1}},
        {0, "\"-\" Enter", {0, 1}},
        {4, "\"s\" Enter", {4, 3}},
        {4, "\"s\" \"s\" Enter", {4, 4}},
        {4, "\"s\" \"s\" \"s\" Enter", {4, 1}},
        {1, "Down Down Enter Up Enter", {1, 2}},
        {1, "\"d\" \"d\" Enter", {1, 1}},
        {0, "Left Enter", {6, 1}},
        {6, "Right Enter", {0, 1}},
        {1, "Right Right Enter", {3, 1}},
        {0, "Alt+P", {0, 3}},
        {1, "Alt+T", {1, 2}},
        {0, "Alt+Z Enter", {0, 1}},
    };
    for (const auto& c : cases) {
        ui.pullDownState.lastMenu = -1;
        EXPECT_EQ(choose(c.menu, 0, c.keys), c.chosen) << c.keys;
        EXPECT_FALSE(ui.pullDownState.altSelect) << c.keys;
    }
}

TEST_F(PullDownTest, EscAloneNeverCloses) {
    EXPECT_EQ(choose(0, 0, "Esc Esc"), Choice{});
}

TEST_F(PullDownTest, ReopeningTheLastMenuHighlightsTheEntryChosenThen) {
    EXPECT_EQ(choose(1, 0, "Down Enter"), (Choice{1, 2}));
    EXPECT_EQ(choose(1, 2, "Enter"), (Choice{1, 2}));
    EXPECT_EQ(choose(2, 2, "Enter"), (Choice{2, 1}));
    // The main loop can ask for another menu's entry by naming the menu as the last one.
    ui.pullDownState.lastMenu = 3;
    EXPECT_EQ(choose(3, 3, "Enter"), (Choice{3, 3}));
    // An entry number that does not fit the menu starts at entry 1.
    EXPECT_EQ(choose(3, 9, "Enter"), (Choice{3, 1}));
}

TEST_F(PullDownTest, WideMenuNearColumn80MovesLeft) {
    setMenu(table, 6, "F1=Hilfe", 1, {{"H-Menu"}, {"-"}, {"Allgemeine Hinweise"}});
    const PullDownBox box = pullDownBox(table, 6);
    EXPECT_EQ(box.left, 59);
    EXPECT_EQ(box.right, 79);
    EXPECT_FALSE(box.rightShadow);
    EXPECT_EQ(choose(6, 0, "F1 Enter"), (Choice{6, 1}));
    EXPECT_EQ(shotText(2, 58, 3), "┌──"_cp);
    EXPECT_EQ(shotText(2, 70, 1), "┴"_cp);
    EXPECT_EQ(shotText(2, 79, 2), "┴┐"_cp);
    EXPECT_EQ(shotText(4, 58, 23), "├─────────────────────┤"_cp);
    EXPECT_EQ(shotAttr(7, 60), 8);
    EXPECT_EQ(shotAttr(7, 80), 8);
    EXPECT_EQ(shotAttr(7, 59), 0x07);
    // Nothing of the shadow wraps into the start of the rows below.
    for (int r = 3; r <= 7; ++r) {
        EXPECT_EQ(shotAttr(r, 1), 0x07) << r;
        EXPECT_EQ(shotAttr(r, 2), 0x07) << r;
    }
}

TEST_F(PullDownTest, ClicksInTheBox) {
    struct Case {
        int menu;
        const char* input;
        Choice chosen;
    };
    const Case cases[] = {
        {1, "Click:4,20", {1, 2}},
        {1, "Click:7,30", {1, 5}},
        {1, "Click:5,20", {}},            // disabled
        {0, "Click:4,10 Enter", {0, 1}},  // separator
        {1, "Click:4,16", {}},            // first column of the bar
        {1, "Click:4,32", {}},            // last column
        {1, "Click:20,60", {}},           // outside
        {1, "Click:1,28 Click:3,28", {2, 1}},
    };
    for (const auto& c : cases) {
        ui.pullDownState.lastMenu = -1;
        EXPECT_EQ(choose(c.menu, 0, c.input), c.chosen) << c.input;
    }
}

// A hand on the mouse takes a moment from one cell to the next.
TEST_F(PullDownTest, DragFromTheTitleIntoTheBox) {
    holdLeftButtonAt(1, 20);
    EXPECT_EQ(choose(1, 0, "F1 Move:3,20 Wait:1 Move:5,20 Wait:1 Move:4,20 Wait:1 Release:4,20"),
              (Choice{1, 2}));
    EXPECT_EQ(shotAttr(3, 25), ui.colours.menuColour) << "no highlight while the button drags";

    holdLeftButtonAt(1, 20);
    EXPECT_EQ(choose(1, 0, "Move:3,20 Wait:1 Move:4,20 Wait:1 F1 Release:4,20"), (Choice{1, 2}));
    EXPECT_EQ(shotAttr(4, 25), ui.colours.selectColour);
    EXPECT_EQ(shotAttr(3, 25), ui.colours.menuColour);

    holdLeftButtonAt(1, 20);
    EXPECT_EQ(choose(1, 0, "Move:1,28 Wait:1 Move:3,28 Wait:1 Release:3,28"), (Choice{2, 1}));
}

TEST_F(PullDownTest, LogitechMouseCountsAHeldButtonOnEveryPoll) {
    EXPECT_EQ(choose(1, 0, "Press:3,20 Wait:1 Down Wait:1 Release:3,20"), (Choice{1, 2}));
    app.logitechMouse = 1;
    EXPECT_EQ(choose(1, 0, "Press:3,20 Wait:1 Down Wait:1 Release:3,20"), (Choice{1, 1}));
}

}  // namespace
}  // namespace veltrix
