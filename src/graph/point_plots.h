// "Punkte Zeichnen", "Punkte Verbinden" and "Differenzen": the active data set drawn on
// top of what the current page already shows.
#pragma once

#include "ui/ui.h"

namespace veltrix {

namespace drawPointsMode {
inline constexpr int Menu = 1;
inline constexpr int AfterSpecialAxes = 2;  // the frame is already open
inline constexpr int Kinetics = 4;          // the caller waits and closes the frame
}  // namespace drawPointsMode

// The point symbol of every pair in range.
void drawPoints(Ui& ui, int mode);
// Lines between neighbouring pairs in range; pairs out of range are bridged.
void connectPoints(Ui& ui);
// Bars for the change of y from each pair to the next, the largest 32 units high.
void drawDifferences(Ui& ui);

}  // namespace veltrix
