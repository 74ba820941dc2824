// The program's seven menus: titles, hot-key positions and help lines.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace veltrix {

struct MenuEntryText {
    std::string_view title;  // "-" is a separator
    int hotPosition;         // 0-based position of the hot-key letter in the title
    std::string_view help;   // without its padding to 80 (79 where marked)
    int helpWidth = 80;
};

struct MenuText {
    std::string_view title;
    int hotPosition;
    int extraBlanks;                     // blank columns in front of the title on the menu bar
    std::vector<MenuEntryText> entries;  // items 1..n
};

// Menus 0..6 in CP437.
const std::array<MenuText, 7>& programMenus();

}  // namespace veltrix
