// "Ausgleichsgerade ": the least-squares line through all pairs of the active data set,
// its result window, then the line as 100 dots over the graph.
#pragma once

namespace veltrix {

struct Ui;

void drawRegressionLine(Ui& ui);

}  // namespace veltrix
