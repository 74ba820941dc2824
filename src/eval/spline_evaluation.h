// "SPLINE-FUNKTION", "1. Ableitung" and "2. Ableitung": a smoothing spline through the
// pairs of the active data set, drawn over its graph, or its slope, or the slope of the
// spline refitted to that slope.
#pragma once

#include "ui/ui.h"

namespace veltrix {

namespace splineOperation {
inline constexpr int Curve = 13;
inline constexpr int FirstDerivative = 14;
inline constexpr int SecondDerivative = 15;
}  // namespace splineOperation

void splineEvaluation(Ui& ui, int operation);

// The knot count offered first: N / 2, halves to the even neighbour.
int defaultKnotCount(int pairCount);

}  // namespace veltrix
