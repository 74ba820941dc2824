// "Spezialkoordinatensystem" and "Spezialkoordi. u. Punkte": axes from the data's own
// smallest and largest values, edited in a dialog (a magnifier for part of the graph).
#pragma once

#include "ui/ui.h"

namespace veltrix {

namespace specialAxesMode {
inline constexpr int AxesOnly = 1;    // item 11: waits for a key and leaves the graph
inline constexpr int WithPoints = 2;  // item 12: the caller draws the points next
inline constexpr int Kinetics = 4;    // no dialog, y from 0, the graph stays shown
}  // namespace specialAxesMode

// The axis ranges of the active data set from the smallest and largest x and y.
void autoRange(Ui& ui);
// Returns false when nothing was drawn (no pairs, or Esc while editing a field).
bool specialCoordinateSystem(Ui& ui, int mode);

}  // namespace veltrix
