// The contents of the seven menus: titles and entries, hot keys and help lines, each
// indexed by (item, menu). Item 0 is the menu's title on the bar, items 1.. its entries.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace veltrix {

inline constexpr int MenuCount = 7;
inline constexpr int MenuItems = 23;  // item 0 the title, items 1..22 entries

template <typename T>
using MenuGrid = std::array<std::array<T, MenuCount>, MenuItems>;

struct MenuTable {
    // An entry "-" is a separator; the first empty text ends the menu. (No "{}" on the
    // text grids: clang 14 crashes evaluating their value-initialisation.)
    MenuGrid<std::string> titles;
    // High byte: 0-based position of the hot letter in the text. Low byte: for item 0 the
    // extra blank columns in front of the title on the bar (not for menu 0); for an
    // entry, nonzero marks it disabled.
    MenuGrid<std::int16_t> hotKeys{};
    // The 80-character line shown on row 25 while the entry is highlighted.
    MenuGrid<std::string> helpLines;
};

}  // namespace veltrix
