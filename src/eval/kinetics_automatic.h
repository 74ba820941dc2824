// "Automatik für Kinetik": the base data set as a concentration-time series, its reaction
// order chosen by the smallest squared deviation, the curve of that order with the
// construction of the half-life on a fresh coordinate system, and the overview of the
// three deviation sums.
#pragma once

namespace veltrix {

struct Ui;

void kineticsAutomatic(Ui& ui);

}  // namespace veltrix
