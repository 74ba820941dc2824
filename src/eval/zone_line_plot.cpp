#include "eval/zone_line_plot.h"

#include <cmath>
#include <optional>

#include "core/program_error.h"
#include "core/real_conversions.h"
#include "graph/graph_layout.h"
#include "graph/plot_primitives.h"
#include "ui/ui.h"

namespace veltrix {

namespace {

constexpr int Steps = 125;
constexpr double LastLogicalX = 639;
constexpr double LastLogicalY = 199;

float ratio(float offset, float step) {
    if (step == 0.0f) {
        throw ProgramError{errors::DivisionByZero};
    }
    return offset / step;
}

// The logical coordinate as the mapping rounds it, or nothing when it is off the screen.
std::optional<int> onScreen(float logical, double last) {
    const double rounded = roundHalfEven(static_cast<double>(logical));
    if (!(rounded >= 0 && rounded <= last)) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

}  // namespace

void plotZoneLine(Ui& ui, const StraightLine& line) {
    const AxisState& a = ui.app.active().axis;
    const auto end = static_cast<float>(roundHalfEven(static_cast<double>(a.xMax)));
    if (end == 0) {
        return;
    }
    const float step = 2.0f * end / static_cast<float>(2 * Steps);
    for (float x = 0; end > 0 ? x <= end : x >= end; x += step) {
        const float y = line.slope * x + line.intercept;
        const float rx = ratio(x - a.xMin, a.xStep);
        const float ry = ratio(y - a.yMin, a.yStep);
        const auto lx = onScreen(rx * static_cast<float>(graphLayout::divisionWidth) +
                                     static_cast<float>(graphLayout::originX),
                                 LastLogicalX);
        const auto ly = onScreen(static_cast<float>(graphLayout::originY) -
                                     ry * static_cast<float>(graphLayout::divisionHeight),
                                 LastLogicalY);
        if (lx && ly) {
            drawPixel(ui, *lx, *ly);
        }
    }
}

}  // namespace veltrix
