// The spline drawn over the graph of the active data set on a grid of 101 abscissas from
// the first to the last pair: the curve as dots in the y scale of the graph, or a slope
// curve as joined lines scaled to its own range (logical y 160 at its minimum, about 30
// at its maximum).
#pragma once

#include <vector>

#include "eval/spline_fit.h"
#include "ui/ui.h"

namespace veltrix {

// The grid: x(1), then steps of (x(N) - x(1)) / 100 accumulated while not past x(N).
std::vector<float> splineGrid(float first, float last);

// Logical positions on the graph, worked out before anything is drawn, so that a mapping
// failure leaves the page as it was.
struct CurvePoints {
    std::vector<int> lx, ly;
};
// The slope curve; empty when the slope varies too little to scale.
CurvePoints slopeCurve(const AppState& app, const SplineFit& fit, float first, float last);

// The curve S(x) at every grid abscissa in the graph's own scale.
CurvePoints splineDots(const AppState& app, const SplineFit& fit, float first, float last);

// Onto the shown page: a point marker at each position, or lines joining them.
void drawDots(Ui& ui, const CurvePoints& points);
void drawJoined(Ui& ui, const CurvePoints& points);

}  // namespace veltrix
