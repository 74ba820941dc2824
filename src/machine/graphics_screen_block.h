// The text screen's block copy applied to graphics memory: the program copies a whole
// two-colour graphics page as if it were 80-column text, two bytes to a word.
#pragma once

#include <vector>

#include "machine/backend.h"

namespace veltrix {

class GraphicsAdapter;

// Moves width x height words between the graphics memory, addressed as rows of 80 words
// from (column, row) counted from 1, and the buffer; direction 0 copies memory to buffer.
void copyGraphicsBlock(GraphicsAdapter& adapter, int column, int row, int width, int height,
                       std::vector<CellWord>& buffer, int direction);

}  // namespace veltrix
