#include "ui/menu_geometry.h"

#include <algorithm>

#include "machine/backend.h"

namespace veltrix {

namespace {
constexpr int FirstTitleColumn = 4;

int hotKey(const MenuTable& table, int menu, int item) {
    return table.hotKeys[static_cast<std::size_t>(item)][static_cast<std::size_t>(menu)];
}
}  // namespace

const std::string& menuText(const MenuTable& table, int menu, int item) {
    return table.titles[static_cast<std::size_t>(item)][static_cast<std::size_t>(menu)];
}

int hotPosition(const MenuTable& table, int menu, int item) {
    return (hotKey(table, menu, item) >> 8) & 0xFF;
}

char hotLetter(const MenuTable& table, int menu, int item) {
    const std::string& text = menuText(table, menu, item);
    const auto position = static_cast<std::size_t>(hotPosition(table, menu, item));
    if (position >= text.size()) {
        return 0;
    }
    const char c = text[position];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isSeparator(const MenuTable& table, int menu, int item) {
    return menuText(table, menu, item) == "-";
}

bool isDisabled(const MenuTable& table, int menu, int item) {
    return (hotKey(table, menu, item) & 0xFF) != 0;
}

int menuCount(const MenuTable& table) {
    int count = 0;
    while (count < MenuCount && !menuText(table, count, 0).empty()) {
        ++count;
    }
    return count;
}

int entryCount(const MenuTable& table, int menu) {
    int count = 0;
    while (count + 1 < MenuItems && !menuText(table, menu, count + 1).empty()) {
        ++count;
    }
    return count;
}

int titleStart(const MenuTable& table, int menu) {
    int start = FirstTitleColumn;
    for (int k = 0; k < menu; ++k) {
        start +=
            static_cast<int>(menuText(table, k, 0).size()) + 2 + (hotKey(table, k + 1, 0) & 0xFF);
    }
    return start;
}

ColumnSpan titleSpan(const MenuTable& table, int menu) {
    const int start = titleStart(table, menu);
    return {start - 1, start + static_cast<int>(menuText(table, menu, 0).size())};
}

int titleAtColumn(const MenuTable& table, int column) {
    const int count = menuCount(table);
    for (int menu = 0; menu < count; ++menu) {
        const ColumnSpan span = titleSpan(table, menu);
        if (column >= span.first && column <= span.last) {
            return menu;
        }
    }
    return -1;
}

PullDownBox pullDownBox(const MenuTable& table, int menu) {
    PullDownBox box;
    box.entries = entryCount(table, menu);
    for (int item = 1; item <= box.entries; ++item) {
        box.longest = std::max(box.longest, static_cast<int>(menuText(table, menu, item).size()));
    }
    box.title = titleSpan(table, menu);
    box.left = box.title.first;
    // A box that would cross column 80 moves left until its border stands on column 80.
    if (box.longest + box.left + 2 > TextColumns) {
        box.left = TextColumns - 2 - box.longest;
    }
    box.right = box.left + box.longest + 1;
    box.rightShadow = box.longest + box.left + 4 <= TextColumns;
    box.saveRight = std::min(box.right + 3, TextColumns);
    return box;
}

}  // namespace veltrix
