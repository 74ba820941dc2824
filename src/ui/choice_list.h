// The choice list: a window with a title, two hint lines, a scrolling column of entries
// with a scroll bar, and one highlighted entry. By convention the last entry means "back".
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace veltrix {

struct Ui;

struct ChoiceList {
    int row = 0;     // the title row; the window's top border is the row above
    int column = 0;  // where the title and (without a frame) the entries start
    int width = 0;   // of the window, which starts two columns left of column
    int boxLines = 0;
    int visibleLines = 0;  // at most entryCount
    int entryCount = 0;
    bool frame = false;  // two vertical lines framing the entries
    int frameWidth = 0;
    std::string_view title;
    int windowColour = 0;  // a colourTable entry
    // entries[1..entryCount], each drawn unchanged; entries[0] is not used.
    std::span<const std::string> entries;
    bool tableHeader = false;  // the column heads of the table view
    int shadow = 0;            // as for drawWindow
};

// Lets the user choose an entry. selection comes in as the entry to start on and returns
// the chosen one, or entryCount after Esc or a right-then-left click. On a choice the
// chosen line is marked "√ " and chosenRow receives its screen row; otherwise chosenRow
// keeps its value. The list neither saves nor restores the screen.
void chooseFromList(Ui& ui, const ChoiceList& list, int& selection, int& chosenRow);

}  // namespace veltrix
