// A free cursor over the shown graphics page, moved in device pixels by cursor keys (whole
// cells, half cells, single pixels) or a mouse click. Labelling and the baseline correction
// share it.
#pragma once

#include <string>

#include "machine/graphics_adapter.h"
#include "ui/ui.h"

namespace veltrix {

enum class GraphCursorMode { Labelling = 14, Baseline = 20 };

struct GraphCursorBounds {
    int xLow = 0;
    int xHigh = 0;
    int yLow = 0;
    int yHigh = 0;
};

// Moves (x, y), the cursor image's top-left corner, until a key ends the cursor, and
// returns it: a printable character as typed; a blank for Backspace (backspace set, x one
// cell back); Esc; in baseline mode also Enter, or "" after a left click, which put (x, y)
// at the clicked pixel. Moves beyond the bounds buzz and stop at the bound. The image is
// pasted by exclusive-or and is not shown when the cursor returns.
std::string graphCursor(Ui& ui, GraphCursorMode mode, const GraphCursorBounds& bounds, int& x,
                        int& y, bool& backspace, const GraphicsImage& image);

// The outline of one text cell, as the labelling cursor.
void prepareCellCursor(Ui& ui);

}  // namespace veltrix
