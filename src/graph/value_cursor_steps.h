// The pieces of one value-cursor step, shared by the cursor variants and the benchmark.
#pragma once

#include "graph/value_cursor.h"

namespace veltrix {

// The value the cursor points at: y of pair p, or the candidate value when moving one.
float cursorValue(const Ui& ui, const ValueCursor& cursor);
// The value at a logical row of the active set's y axis.
float valueAtRow(const Ui& ui, int row);
// Removes the arrow where it is shown and pastes it at the cursor's pair or value.
void moveArrow(Ui& ui, ValueCursor& cursor);
void removeArrow(Ui& ui, ValueCursor& cursor);
// Pair number and values at rows 1 and 2 of the graph's top right corner.
void showCursorReadout(Ui& ui, const ValueCursor& cursor);

}  // namespace veltrix
