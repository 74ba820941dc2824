// A menu table with the program's seven titles and a few entries of each, and a toolkit
// ready to run menus on it.
#pragma once

#include <string>
#include <vector>

#include "core/cp437.h"
#include "ui/colours.h"
#include "ui/menu_table.h"
#include "ui_fixture.h"

namespace veltrix {

// The hot position counts from 0, so 9 in "DatensatzWechseln" is the W. A text of "-" makes a
// separator.
struct TestEntry {
    std::string_view text;
    int hotPosition = 0;
    bool disabled = false;
};

// Fills one column of the table: row 0 takes the title and the entries follow from row 1. There
// must be fewer entries than MenuItems, because row 0 is taken.
inline void setMenu(MenuTable& t, int menu, std::string_view title, int extraBlanks,
                    const std::vector<TestEntry>& entries) {
    const auto m = static_cast<std::size_t>(menu);
    t.titles[0][m] = std::string(title);
    // In row 0 this number is no hot key but the count of extra columns before the title.
    t.hotKeys[0][m] = static_cast<std::int16_t>(extraBlanks);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        t.titles[i + 1][m] = std::string(entries[i].text);
        // The position goes into the high byte and the disabled mark into the low one: position 9
        // enabled gives 2304, position 0 disabled gives 1.
        t.hotKeys[i + 1][m] =
            static_cast<std::int16_t>(entries[i].hotPosition * 256 + (entries[i].disabled ? 1 : 0));
        t.helpLines[i + 1][m] = "help " + std::to_string(menu) + "." + std::to_string(i + 1);
    }
    // A menu can be set again with fewer entries, and without this the old texts would remain
    // below the new ones.
    for (std::size_t i = entries.size() + 1; i < MenuItems; ++i) {
        t.titles[i][m].clear();
    }
}

// The blanks at the end of the titles count towards the layout, so changing a title here shifts
// the columns that the bar and pull-down tests expect.
inline MenuTable testMenus() {
    MenuTable t;
    setMenu(
        t, 0, "Messgröße  "_cp, 0,
        {{"DatensatzWechseln", 9}, {"-"}, {"per Hand Eingeben"}, {"-"}, {"Meßgröße (Endung)"_cp}});
    setMenu(t, 1, "Datei  ", 0,
            {{"Daten Laden"}, {"Daten Speichern", 2}, {"Drucken", 0, true}, {"-"}, {"Laufwerk"}});
    setMenu(t, 2, "Tabelle ", 0, {{"Anzeigen/Korrigieren"}, {"Tabelle drucken"}});
    setMenu(t, 3, "Graphik ", 0, {{"Anzeigen"}, {"Wechseln der Seite"}, {"Hin und Her"}});
    setMenu(t, 4, "Auswertung ", 0,
            {{"SPLINE-FUNKTION"}, {"Umrechnen"}, {"Spektrenreferenz"}, {"Sortieren"}});
    setMenu(t, 5, "Sonstiges", 0, {{"Optionen"}, {"-"}, {"Programm Beenden"}});
    setMenu(t, 6, "F1=Hilfe", 1, {{"H-Menu"}, {"-"}, {"Eingaben"}, {"-"}, {"Version"}});
    return t;
}

class MenuFixture : public UiFixture {
  protected:
    MenuFixture() : table(testMenus()) {
        std::int16_t keep = 0;
        applyColourScheme(ui, keep);
        // Every window colour differs, so the open title's colour names its menu.
        for (int slot = 1; slot <= 7; ++slot) {
            // Slots 1 to 7 get the colours 9 to 15; menu numbers start at 0, so menu 1 uses slot 2
            // and shows colour 10.
            app.colourTable[static_cast<std::size_t>(slot)] = static_cast<std::int16_t>(slot + 8);
        }
    }
    MenuTable table;
};

}  // namespace veltrix
