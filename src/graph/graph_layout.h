// The fixed layout of every graph on the 640 x 200 logical grid, and the logical-to-device
// scaling. Logical y grows downwards; the plot area spans 10 divisions in each direction.
#pragma once

#include <cstdint>

#include "core/app_state.h"

namespace veltrix {

namespace graphLayout {
inline constexpr int originX = 110;  // logical x of the data x graphXMin
inline constexpr int originY = 170;  // logical y of the data y graphYMin
inline constexpr int divisionWidth = 50;
inline constexpr int divisionHeight = 15;
inline constexpr int divisions = 10;
inline constexpr int topY = originY - divisions * divisionHeight;   // 20
inline constexpr int rightX = originX + divisions * divisionWidth;  // 610
inline constexpr int xAxisEndX = 629;
}  // namespace graphLayout

struct DevicePoint {
    int x = 0;
    int y = 0;
};

// round(lx * pixelScaleX), round(ly * pixelScaleY), halves to even.
DevicePoint devicePoint(const AppState& app, int lx, int ly);

}  // namespace veltrix
