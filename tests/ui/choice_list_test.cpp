// The choice list: its window and scroll bar, the keys that move the selection, the
// mouse, cancelling, the inner frame and the table header.
#include "ui/choice_list.h"

#include <vector>

#include "core/cp437.h"
#include "ui_fixture.h"

namespace veltrix {
namespace {

constexpr int R = 5;   // title row
constexpr int L = 12;  // title column
constexpr int W = 30;
constexpr int K = 2;  // green
constexpr int Bar = L + W - 3;

class ChoiceListTest : public UiFixture {
  protected:
    ChoiceListTest() {
        app.colourTable[1] = K;
        app.currentMenuSlot = 1;
    }

    // Entries "Eintrag  1".."Eintrag  N", the last one "Zurück".
    void makeEntries(int n) {
        entries.assign(1, "");
        for (int k = 1; k < n; ++k) {
            entries.push_back("Eintrag " + std::string(k < 10 ? " " : "") + std::to_string(k));
        }
        entries.push_back(std::string("Zurück    "_cp));
    }

    ChoiceList list(int n, int visible) {
        makeEntries(n);
        ChoiceList l;
        l.row = R;
        l.column = L;
        l.width = W;
        l.boxLines = visible;
        l.visibleLines = visible;
        l.entryCount = n;
        l.title = " Auswahl ";
        l.windowColour = K;
        l.entries = entries;
        return l;
    }

    int choose(const ChoiceList& l, int start, const std::string& keys) {
        script(keys);
        int selection = start;
        chosenRow = -7;
        chooseFromList(ui, l, selection, chosenRow);
        return selection;
    }

    // The entry shown on visible line j.
    std::string line(int j) const { return text(R + 4 + j, L, 10); }

    std::vector<std::string> entries;
    int chosenRow = -7;
};

TEST_F(ChoiceListTest, WindowHintsScrollBarAndHighlight) {
    const ChoiceList l = list(10, 5);
    EXPECT_THROW(choose(l, 2, ""), ScriptEnded);
    EXPECT_EQ(text(R - 1, L - 2, W),
              std::string("╔"_cp) + std::string(W - 2, '\xCD') + std::string("╗"_cp));
    EXPECT_EQ(text(R, L, 9), " Auswahl ");
    EXPECT_EQ(attr(R, L), K);
    EXPECT_EQ(text(R + 1, L - 2, W),
              std::string("╟"_cp) + std::string(W - 2, '\xC4') + std::string("╢"_cp));
    EXPECT_EQ(text(R + 2, L, 20), "Scrollen: [↑↓], [Pg]"_cp);
    EXPECT_EQ(text(R + 3, L, 21), "Wählen        [Enter]"_cp);
    EXPECT_EQ(attr(R + 3, L), 16 * K + 15);
    EXPECT_EQ(text(R + 4, L - 2, 1), "╟"_cp);
    EXPECT_EQ(text(R + 5 + 5, L - 2, 1), "╚"_cp) << "bottom border on row R + B + 5";

    EXPECT_EQ(line(1), "Eintrag  1");
    EXPECT_EQ(attr(R + 5, L), 16 * K);
    EXPECT_EQ(line(2), "Eintrag  2");
    EXPECT_EQ(attr(R + 6, L), K) << "the selected entry is K on black";

    // Arrows at the ends of the bar; the thumb at round(2 * 3 / 10) = 1 below the arrow.
    EXPECT_EQ(text(R + 5, Bar, 1), "↑"_cp);
    EXPECT_EQ(text(R + 9, Bar, 1), "↓"_cp);
    EXPECT_EQ(attr(R + 5, Bar), K);
    EXPECT_EQ(text(R + 6, Bar, 1), "♦"_cp);
    EXPECT_EQ(text(R + 7, Bar, 2).substr(0, 1), "▒"_cp);
    EXPECT_EQ(attr(R + 7, Bar), 16 * K);
}

TEST_F(ChoiceListTest, MonochromeEntriesAndSelection) {
    app.monochrome = 1;
    EXPECT_THROW(choose(list(5, 5), 1, ""), ScriptEnded);
    EXPECT_EQ(attr(R + 5, L), 112);
    EXPECT_EQ(attr(R + 6, L), 7);
}

struct MoveCase {
    const char* name;
    int n, visible, start;
    const char* keys;
    int chosen;
    int firstShown;  // the entry on the first visible line afterwards
};

TEST_F(ChoiceListTest, KeysMoveSelectionAndScroll) {
    const MoveCase cases[] = {
        {"no scrolling: end selects the last", 5, 5, 1, "End Enter", 5, 1},
        {"preselected near the end is shown on the third line", 40, 13, 30, "Enter", 30, 28},
        {"pgdn from the first selects the last visible line", 40, 13, 1, "PgDn Enter", 13, 1},
        {"a second pgdn scrolls it to the last line", 40, 13, 1, "PgDn PgDn Enter", 25, 13},
        {"pgup from there", 40, 13, 25, "PgUp Enter", 13, 13},
        {"down past the last visible line scrolls by one", 20, 5, 5, "Down Enter", 6, 2},
        {"up above the first scrolls back", 20, 5, 8, "Up Enter", 7, 7},
        {"up on the first stays", 20, 5, 1, "Up Enter", 1, 1},
        {"down on the last stays", 20, 5, 20, "Down Enter", 20, 16},
        {"pgdn near the end stops at the last", 20, 5, 18, "PgDn Enter", 20, 16},
        {"home and end", 20, 5, 10, "End Home Enter", 1, 1},
        {"a capital G and O act as home and end", 20, 5, 10, "\"O\" Enter", 20, 16},
        {"a capital G", 20, 5, 10, "\"G\" Enter", 1, 1},
        {"a typed P is not Down", 20, 5, 3, "\"P\" \"H\" Enter", 3, 1},
        {"a selection beyond the list is taken as the last", 6, 3, 9, "Enter", 6, 4},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choose(list(c.n, c.visible), c.start, c.keys), c.chosen);
        EXPECT_EQ(chosenRow, R + 4 + (c.chosen - c.firstShown + 1));
        EXPECT_EQ(text(chosenRow, L - 2, 2), "√ "_cp);
        EXPECT_EQ(text(chosenRow, L, 10),
                  entries[static_cast<std::size_t>(c.chosen)].substr(0, 10));
        EXPECT_EQ(line(1), entries[static_cast<std::size_t>(c.firstShown)].substr(0, 10));
    }
}

TEST_F(ChoiceListTest, EscAndRightThenLeftClickReturnTheBackEntry) {
    for (const char* keys : {"Down Esc", "Down RClick:1,1 Click:1,1"}) {
        SCOPED_TRACE(keys);
        EXPECT_EQ(choose(list(8, 5), 2, keys), 8);
        EXPECT_EQ(chosenRow, -7) << "the chosen row keeps its value";
        EXPECT_NE(text(R + 7, L - 2, 2), "√ "_cp);
    }
}

TEST_F(ChoiceListTest, ClickOnAnEntryChoosesIt) {
    // Entry line j is on row R + 4 + j.
    EXPECT_EQ(choose(list(10, 5), 1, "Click:13,15"), 4);
    EXPECT_EQ(chosenRow, 13);
    EXPECT_EQ(text(13, L - 2, 12), "√ Eintrag  4"_cp);
    EXPECT_EQ(attr(R + 5, L), 16 * K) << "the old selection is drawn plain";

    EXPECT_EQ(choose(list(10, 5), 3, "Click:12,20"), 3) << "a click on the selected entry";
    // Outside the text area (the border column) a click does nothing.
    EXPECT_EQ(choose(list(10, 5), 3, "Click:13,10 Enter"), 3);
}

TEST_F(ChoiceListTest, ScrollBarClicksAndHolding) {
    // Arrows on rows R + 5 = 10 and R + B + 4 = 19.
    EXPECT_EQ(choose(list(30, 10), 5, "Click:19,39 Enter"), 6) << "down arrow";
    EXPECT_EQ(choose(list(30, 10), 5, "Click:10,39 Enter"), 4) << "up arrow";
    // Thumb of entry 5: round(5 * 8 / 30) = 1, row R + 6; below it pages down.
    EXPECT_EQ(choose(list(30, 10), 5, "Click:13,39 Enter"), 14);
    EXPECT_EQ(choose(list(30, 10), 20, "Click:11,39 Enter"), 11) << "above the thumb";

    // Held on the down arrow the list moves once every 3 ticks.
    const int after30 = choose(list(30, 10), 1, "Press:19,39 Wait:30 Release:19,39 Enter");
    const int after60 = choose(list(30, 10), 1, "Press:19,39 Wait:60 Release:19,39 Enter");
    EXPECT_GE(after30, 10);
    EXPECT_EQ(after60 - after30, 10);
}

TEST_F(ChoiceListTest, HelpKeyShowsTheChoiceHelpAndTheListGoesOn) {
    EXPECT_THROW(choose(list(5, 5), 1, "F1"), ScriptEnded);
    EXPECT_EQ(text(4, 11, 20), " Bedienungshinweise "_cp);
    ui.windows = WindowStack{};
    EXPECT_EQ(choose(list(5, 5), 1, "\";\" Esc Down Enter"), 2);
    EXPECT_EQ(line(1), "Eintrag  1") << "the help has closed";
}

TEST_F(ChoiceListTest, InnerFrameMovesTheEntries) {
    ChoiceList l = list(5, 5);
    l.frame = true;
    l.frameWidth = 12;
    // v = (L - 4) + round((30 - 12) / 2) = 17; lines at 17 and 32; texts from 19.
    EXPECT_EQ(choose(l, 1, "Down Enter"), 2);
    EXPECT_EQ(text(R + 4, 17, 1), "┬"_cp);
    EXPECT_EQ(text(R + 4, 32, 1), "┬"_cp);
    EXPECT_EQ(text(R + 5, 32, 1), "│"_cp);
    EXPECT_EQ(text(R + 10, 17, 1), "╧"_cp);
    EXPECT_EQ(text(R + 5, 19, 10), "Eintrag  1");
    EXPECT_EQ(text(R + 6, 17, 12), "√ Eintrag  2"_cp);
    // Clicks count inside the frame only.
    EXPECT_EQ(choose(l, 1, "Click:12,31"), 3);
    EXPECT_EQ(choose(l, 1, "Click:12,33 Enter"), 1);
}

TEST_F(ChoiceListTest, TableHeaderShowsTheColumnHeads) {
    DataSet& set = app.active();
    set.labels[XName] = "Zeit        ";
    set.labels[XUnit] = " s          ";
    set.labels[YName] = "pH-Wert     ";
    set.labels[YUnit] = "pH          ";
    app.colourTable[1] = 3;
    ChoiceList l = list(5, 5);
    l.row = 11;
    l.column = 4;
    l.tableHeader = true;
    EXPECT_THROW(choose(l, 1, ""), ScriptEnded);
    EXPECT_EQ(text(5, 2, 38), "║  Scrollen: [↑↓], [Home], [End],    ║"_cp);
    EXPECT_EQ(text(6, 2, 37), "║ [PgUp], [PgDn] - Markieren: [Enter]"_cp);
    EXPECT_EQ(text(7, 12, 14), "┬────────────┬"_cp);
    EXPECT_EQ(text(8, 4, 34), "    Nr. │Zeit        │pH-Wert     "_cp);
    EXPECT_EQ(attr(8, 4), 3);
    EXPECT_EQ(attr(8, 12), 16 * 3 + 15);
    EXPECT_EQ(text(9, 3, 35), "         │ s          │pH          "_cp);
    EXPECT_EQ(text(10, 12, 14), "┼────────────┼"_cp);
}

}  // namespace
}  // namespace veltrix
