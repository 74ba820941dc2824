#include "eval/spline_drawing.h"

#include <algorithm>
#include <cmath>

#include "core/real_conversions.h"
#include "graph/axis_mapping.h"
#include "graph/plot_primitives.h"

namespace veltrix {

namespace {

constexpr float GridSteps = 100;
// The slope curve spans 13 logical rows per scale unit from row 160 upwards.
constexpr float SlopeBaseRow = 160;
constexpr float RowsPerUnit = 13;

}  // namespace

std::vector<float> splineGrid(float first, float last) {
    std::vector<float> grid;
    const float step = (last - first) / GridSteps;
    if (!(step > 0)) {
        return grid;
    }
    for (float x = first; x <= last; x += step) {
        grid.push_back(x);
    }
    return grid;
}

CurvePoints slopeCurve(const AppState& app, const SplineFit& fit, float first, float last) {
    const std::vector<float> grid = splineGrid(first, last);
    CurvePoints curve;
    if (grid.empty()) {
        return curve;
    }
    std::vector<float> slopes;
    slopes.reserve(grid.size());
    for (const float x : grid) {
        slopes.push_back(splineSlope(fit, x));
    }
    const auto [low, high] = std::minmax_element(slopes.begin(), slopes.end());
    const float m0 = *low;
    const float unit = std::floor(100.0f * (*high - m0)) / 1000.0f;
    if (!(unit > 0) || !std::isfinite(unit)) {
        return curve;
    }
    for (std::size_t i = 0; i < grid.size(); ++i) {
        curve.lx.push_back(logicalX(app, grid[i]));
        curve.ly.push_back(roundToInt16(SlopeBaseRow - (slopes[i] - m0) * RowsPerUnit / unit));
    }
    return curve;
}

CurvePoints splineDots(const AppState& app, const SplineFit& fit, float first, float last) {
    CurvePoints dots;
    for (const float x : splineGrid(first, last)) {
        dots.lx.push_back(logicalX(app, x));
        dots.ly.push_back(logicalY(app, splineValue(fit, x)));
    }
    return dots;
}

void drawDots(Ui& ui, const CurvePoints& dots) {
    for (std::size_t i = 0; i < dots.lx.size(); ++i) {
        drawPointMarker(ui, dots.lx[i], dots.ly[i]);
    }
}

void drawJoined(Ui& ui, const CurvePoints& curve) {
    for (std::size_t i = 1; i < curve.lx.size(); ++i) {
        drawSolidLine(ui, curve.lx[i - 1], curve.ly[i - 1], curve.lx[i], curve.ly[i]);
    }
}

}  // namespace veltrix
