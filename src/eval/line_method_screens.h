// The text screens of the line methods: the explanation before the zones are marked and
// the window with the intersection or inflection point and its printout.
#pragma once

#include <string>
#include <vector>

#include "core/app_state.h"
#include "eval/line_method_geometry.h"

namespace veltrix {

struct Ui;

// The explanation window, then " Bitte Drücken Sie eine Taste ! " until a key; the screen
// under the window comes back afterwards.
void showLineMethodExplanation(Ui& ui);

// "Schnittpunkt" for two lines, "  Wendepunkt" for three.
std::string resultPointName(int lineCount);

// "Wendepunktkoordinaten: " with the point in the standard number text, for the graph's
// status line.
std::string resultStatusLine(const DataSet& set, const ResultPoint& point);

// The four printed lines.
std::vector<std::string> printedResultPoint(const DataSet& set, const ResultPoint& point,
                                            int lineCount);

// The result window with its print choice until "Zurück"; the desktop is cleared after.
void showResultPoint(Ui& ui, const ResultPoint& point, int lineCount);

}  // namespace veltrix
