// The result window of a fitted line: slope, intercept and correlation with the names of
// the active data set, and the choice to print them.
#pragma once

#include <string>
#include <vector>

#include "core/app_state.h"
#include "eval/least_squares.h"

namespace veltrix {

struct Ui;

// The correlation as the window and the printout show it: 4 decimals, or a dash when it
// has no value.
std::string correlationText(const StraightLine& line);

// The eight printed lines, names being the labels as stored.
std::vector<std::string> printedRegressionLines(const DataSet& set, const StraightLine& line);

// Shows the window until "Zurück" (the desktop is cleared) or the printout (the window
// stays).
void showRegressionResult(Ui& ui, const StraightLine& line);

}  // namespace veltrix
