// What every graph shows besides the graph itself: the page number in the top-right corner,
// and the wait for a key or click while the graph is on the screen.
#pragma once

#include "ui/ui.h"

namespace veltrix {

inline constexpr int PageIndicatorRow = 1;
inline constexpr int PageIndicatorColumn = 74;

// " S.: 1" at text row 1, column 74 of the graphics screen.
void showPageIndicator(Ui& ui);
// Click sound, empty keyboard, then the first key or mouse button; the key is discarded.
void waitForKeyOnGraph(Ui& ui);

}  // namespace veltrix
