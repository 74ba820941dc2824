// The area between two pairs by the trapezoid rule, and its result window with the
// choice to print it.
#pragma once

#include <string>
#include <vector>

#include "core/app_state.h"

namespace veltrix {

struct Ui;

// Sum of (x[i+1] - x[i]) (y[i] + y[i+1]) / 2 for i = left..right-1, in single precision and
// index order; 0 for a single pair. Beyond the single-precision range: error 6.
float trapezoidIntegral(const DataSet& set, int left, int right);

// "YUnit*XUnit" without the blanks that pad the labels.
std::string integralUnits(const DataSet& set);

std::vector<std::string> printedIntegral(const DataSet& set, float integral);

// " Ergebnis der Integration " until "Zurück" (the desktop is cleared) or the printout (the
// window stays).
void showIntegralResult(Ui& ui, float integral);

}  // namespace veltrix
