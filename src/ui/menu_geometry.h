// Where the menu bar's titles and an open pull-down box lie on the screen, derived from
// the menu table whenever needed.
#pragma once

#include "ui/menu_table.h"

namespace veltrix {

// Reading the table.
const std::string& menuText(const MenuTable& table, int menu, int item);
int hotPosition(const MenuTable& table, int menu, int item);
// The hot letter upper-cased (a..z only); 0 when the position lies past the text.
char hotLetter(const MenuTable& table, int menu, int item);
bool isSeparator(const MenuTable& table, int menu, int item);
bool isDisabled(const MenuTable& table, int menu, int item);
// Menus with a title, counted from menu 0.
int menuCount(const MenuTable& table);
// Entries up to the first empty text.
int entryCount(const MenuTable& table, int menu);

// The bar: the title's first column; its span (one column either side of the title) is
// highlighted and is the title's mouse target.
int titleStart(const MenuTable& table, int menu);
struct ColumnSpan {
    int first = 0;
    int last = 0;
};
ColumnSpan titleSpan(const MenuTable& table, int menu);
// The menu whose title span holds the column; -1 when none does.
int titleAtColumn(const MenuTable& table, int column);

// The open box of a menu with `entries` entries, the longest `longest` characters. The
// border runs over rows 2 .. entries + 3 and columns left - 1 .. right + 1; entry i
// stands on row i + 2, its text from column left + 1, its highlight over left .. right.
struct PullDownBox {
    int entries = 0;
    int longest = 0;
    int left = 0;
    int right = 0;
    ColumnSpan title;  // where the open title's span meets the border
    bool rightShadow = true;
    int saveRight = 0;  // last column of the area saved under box and shadow
};
PullDownBox pullDownBox(const MenuTable& table, int menu);

}  // namespace veltrix
