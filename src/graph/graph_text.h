// Text placed anywhere on the graphics screen, not only in the text grid. Each glyph is
// taken from the mode's text output in the top-left cell (left blank afterwards) and
// combined with the page by exclusive-or, so drawing a text twice removes it.
#pragma once

#include <string_view>

#include "ui/ui.h"

namespace veltrix {

// The first character's top-left corner at devicePoint(lx, ly).
void drawTextAt(Ui& ui, int lx, int ly, std::string_view text);

// Subscript and superscript letters of formulas: rows and columns in units of 8 device
// pixels on every display; 4 pixels lower, or 4 higher with placement 2.
void drawIndexText(Ui& ui, int row, int column, std::string_view text, int placement);

}  // namespace veltrix
