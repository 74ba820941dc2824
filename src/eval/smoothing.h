// "Meßwerte Glätten": the y values of the base data set replaced by a moving average with
// the weights 1 3 7 3 1 (1 3 1 next to the ends), after the user confirms.
#pragma once

#include "core/app_state.h"
#include "ui/ui.h"

namespace veltrix {

// The dialog and the smoothing; the base data set becomes the active one.
void smoothValues(Ui& ui);

// The smoothing itself: every new value from the old ones through workY, then written
// back. The first and last pairs and all x values stay. Needs 5 pairs in the base set.
void smoothBaseValues(AppState& app);

}  // namespace veltrix
