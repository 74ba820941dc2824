// "Integration ": the area under the curve of the active data set between two pairs
// marked on the graph, by the trapezoid rule over the pairs between them.
#pragma once

namespace veltrix {

struct Ui;

void integrateMarkedRange(Ui& ui);

}  // namespace veltrix
