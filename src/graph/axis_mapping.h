// The data-to-logical mapping of the active data set's axis state, and its inverse from
// device pixels back to data values.
#pragma once

#include <cstdint>

#include "core/app_state.h"

namespace veltrix {

// One tenth of the range, cut down to a multiple of 0.001 (range 14 gives 1.4).
float axisStep(float min, float max);

// A zero step (no coordinate system computed yet, or a range below 0.01) is a division by
// zero and raises error 11; a point whose logical coordinate leaves 16 bits raises error 6.
std::int16_t logicalX(const AppState& app, float x);
std::int16_t logicalY(const AppState& app, float y);

float dataXFromDevice(const AppState& app, int px);
float dataYFromDevice(const AppState& app, int py);

// Both bounds of the active set's ranges included.
bool pairInRange(const AppState& app, float x, float y);

}  // namespace veltrix
