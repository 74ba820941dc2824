// The complete coordinate system of the active data set on a fresh graphics screen:
// header texts, scale numbers, axis names, grid dots, axes and ticks.
#pragma once

#include "ui/ui.h"

namespace veltrix {

void drawAxes(Ui& ui);

}  // namespace veltrix
