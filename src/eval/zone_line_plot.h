// The fitted line of a zone drawn over the whole graph, from x = 0 to the rounded largest
// x of the axes in 125 steps, not cut to the plot rectangle.
#pragma once

#include "eval/least_squares.h"

namespace veltrix {

struct Ui;

// Pixels that would lie off the screen are skipped, however far off. No axis state (a zero
// step) raises error 11 like the mapping does.
void plotZoneLine(Ui& ui, const StraightLine& line);

}  // namespace veltrix
