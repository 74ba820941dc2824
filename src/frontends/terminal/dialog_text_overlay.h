// The 320 x 200 screen of the conversion dialog holds text in 40 x 25 cells of 8 x 8
// pixels; Unicode symbols cannot show such small glyphs, so the characters are found again
// in the pixels and written over the symbol picture, each in the first of its two cells.
#pragma once

#include <string>

#include "machine/backend.h"

namespace veltrix::terminal {

// Appends the characters of every cell that holds exactly one glyph of the 8 x 8 font in
// one colour on pixel value 0, for a picture of columns x rows cells; nothing for pages of
// other sizes.
void appendDialogText(const GraphicsFrame& frame, int columns, int rows, bool trueColour,
                      std::string& out);

}  // namespace veltrix::terminal
