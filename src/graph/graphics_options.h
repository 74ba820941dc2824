// "Graphikoptionen": the active data set's point symbol and, on EGA/VGA, its drawing and
// background colours.
#pragma once

#include "ui/ui.h"

namespace veltrix {

void graphicsOptions(Ui& ui);

}  // namespace veltrix
