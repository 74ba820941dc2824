// "Eingeraden  - Methode", "Zweigeraden - Methode", "Dreigeraden - Methode": zones marked
// on the graph, a least-squares line through each, and the slope of one line, the
// intersection of two, or the inflection point between three (the equivalence point of a
// titration by its pre-, main and post-period).
#pragma once

namespace veltrix {

struct Ui;

// lineCount 1, 2 or 3.
void lineMethod(Ui& ui, int lineCount);

}  // namespace veltrix
