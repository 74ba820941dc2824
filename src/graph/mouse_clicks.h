// The mouse gestures of the graph cursors, read from the driver's state.
#pragma once

#include "machine/machine.h"

namespace veltrix {

// Whether a left click comes within the time; after a right click that is the mouse's
// Esc. The driver's state follows the events one at a time, so the time is spent polling
// rather than asleep.
bool leftClickWithin(Machine& m, double seconds);

}  // namespace veltrix
