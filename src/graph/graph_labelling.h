// "Beschriften" and "Basislinienkorrektur": text typed anywhere on the graph, and a new
// zero line through two points marked on it.
#pragma once

#include "ui/ui.h"

namespace veltrix {

// Letters are combined with the picture by exclusive-or, so the same letter typed again at
// the same place removes it; Backspace blanks a whole cell, letter and graph together.
void labelGraph(Ui& ui);

// The line through the two points becomes the new zero line; on Enter it is subtracted
// from every y value of the active data set.
void baselineCorrection(Ui& ui);

}  // namespace veltrix
