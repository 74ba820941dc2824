#include "graph/axis_mapping.h"

#include <cmath>

#include "core/program_error.h"
#include "core/real_conversions.h"
#include "graph/graph_layout.h"

namespace veltrix {

namespace {

float checkedRatio(float offset, float step) {
    if (step == 0.0f) {
        throw ProgramError{errors::DivisionByZero};
    }
    // An infinite or undefined result fails the 16-bit rounding with error 6.
    return offset / step;
}

}  // namespace

float axisStep(float min, float max) {
    return std::floor((max - min) * 100.0f) / 1000.0f;
}

std::int16_t logicalX(const AppState& app, float x) {
    const AxisState& a = app.active().axis;
    const float ratio = checkedRatio(x - a.xMin, a.xStep);
    return roundToInt16(ratio * static_cast<float>(graphLayout::divisionWidth) +
                        static_cast<float>(graphLayout::originX));
}

std::int16_t logicalY(const AppState& app, float y) {
    const AxisState& a = app.active().axis;
    const float ratio = checkedRatio(y - a.yMin, a.yStep);
    return roundToInt16(static_cast<float>(graphLayout::originY) -
                        ratio * static_cast<float>(graphLayout::divisionHeight));
}

float dataXFromDevice(const AppState& app, int px) {
    const AxisState& a = app.active().axis;
    return (static_cast<float>(px) / (2.0f * app.pixelScaleX) - 55.0f) * a.xStep / 25.0f + a.xMin;
}

float dataYFromDevice(const AppState& app, int py) {
    const AxisState& a = app.active().axis;
    return a.yMin - (static_cast<float>(py) / app.pixelScaleY - 170.0f) * a.yStep / 15.0f;
}

bool pairInRange(const AppState& app, float x, float y) {
    const AxisState& a = app.active().axis;
    return x >= a.xMin && x <= a.xMax && y >= a.yMin && y <= a.yMax;
}

}  // namespace veltrix
