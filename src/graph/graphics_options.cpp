/*
 * Runs a chain of selection lists that set up the active data set: the point symbol first, then,
 * on monitor type 3, the drawing colour and the background colour. All the lists go through
 * choose, which works with entry numbers from 1. The last entry of a list steps back one level,
 * and in the symbol list it ends the dialogue.
 */
#include "graph/graphics_options.h"

#include <array>
#include <string>
#include <vector>

#include "core/cp437.h"
#include "ui/choice_list.h"
#include "ui/colours.h"
#include "ui/window_box.h"
#include "ui/window_stack.h"

namespace veltrix {

namespace {

// The index is the colour number stored in the data set, so the order must not change.
constexpr std::array<std::string_view, 16> colourNames = {
    "schwarz    "_cp, "blau       "_cp, "grün       "_cp, "kobaltblau "_cp,
    "rot        "_cp, "violett    "_cp, "braun      "_cp, "weiß       "_cp,
    "grau       "_cp, "hellblau   "_cp, "hellgrün   "_cp, "hellkobalt "_cp,
    "hellrot    "_cp, "hellviolett"_cp, "gelb       "_cp, "hellweiß   "_cp,
};
constexpr std::string_view backEntry = "zurück     "_cp;

// Entries 1.. of a colour list: the colours from `first` on, then "zurück".
std::vector<std::string> colourEntries(int first) {
    // The empty entry 0 makes list numbers start at 1: with first 1 a number equals its colour,
    // with first 0 it is the colour plus 1.
    std::vector<std::string> entries{""};
    for (int c = first; c < 16; ++c) {
        entries.emplace_back(colourNames[static_cast<std::size_t>(c)]);
    }
    entries.emplace_back(backEntry);
    return entries;
}

int choose(Ui& ui, int row, int column, int visible, std::string_view title,
           const std::vector<std::string>& entries, int preselected) {
    ChoiceList list;
    list.row = row;
    list.column = column;
    list.width = 26;
    list.boxLines = visible;
    list.visibleLines = visible;
    list.entryCount = static_cast<int>(entries.size()) - 1;
    list.title = title;
    list.windowColour = windowColour(ui);
    list.entries = entries;
    list.shadow = 1;
    // A stored value outside the list, such as 0, is pulled to the nearest real entry.
    int selection = std::max(1, std::min(preselected, list.entryCount));
    int chosenRow = 0;
    chooseFromList(ui, list, selection, chosenRow);
    return selection;
}

enum class ColourChoice { Chosen, Back };

// The drawing colour and then the background; "zurück" in the background list goes back to
// the drawing colours, in the drawing colours back to the symbols.
ColourChoice chooseColours(Ui& ui) {
    DataSet& set = ui.app.active();
    const auto drawEntries = colourEntries(1);
    const auto backEntries = colourEntries(0);
    pushWindow(ui, 23, 6, 28, 17);
    for (;;) {
        const int draw = choose(ui, 7, 25, 9, "   Zeichenfarbe    ", drawEntries, set.drawColour);
        // Colours 1 to 15 fill entries 1 to 15, so 16 is the way back.
        if (draw == 16) {
            popWindow(ui, 23, 6, 28, 17);
            return ColourChoice::Back;
        }
        // Stored before the background is chosen, so coming back here preselects it.
        set.drawColour = static_cast<std::int16_t>(draw);
        pushWindow(ui, 46, 8, 28, 17);
        const int back =
            choose(ui, 9, 48, 9, "  Hintergrundfarbe ", backEntries, set.backColour + 1);
        popWindow(ui, 46, 8, 28, 17);
        // Sixteen colours put the way back at 17; entry 5 stands for colour 4.
        if (back != 17) {
            set.backColour = static_cast<std::int16_t>(back - 1);
            popWindow(ui, 23, 6, 28, 17);
            return ColourChoice::Chosen;
        }
    }
}

}  // namespace

void graphicsOptions(Ui& ui) {
    const std::vector<std::string> symbols = {
        "",
        std::string(" Pünktchen   "_cp),
        " Kreuze      ",
        " Kreise      ",
        " Dreiecke    ",
        std::string(" -  Zurück - "_cp),
    };
    for (;;) {
        DataSet& set = ui.app.active();
        const int symbol = choose(ui, 5, 5, 5, " Form der Datenpunkte ", symbols, set.pointStyle);
        if (symbol == 5) {
            break;
        }
        set.pointStyle = static_cast<std::int16_t>(symbol);
        // Leaving the colour lists backwards repeats the symbol list; other displays finish after
        // the symbol.
        if (ui.app.monitorType != 3 || chooseColours(ui) == ColourChoice::Chosen) {
            break;
        }
    }
    clearDesktop(ui, 2, 24);
}

}  // namespace veltrix
