// The mouse as the dialogs read it: the text cell under the pointer, and the clock by which
// a right click followed quickly by a left click is told from two separate clicks.
#pragma once

namespace veltrix {

class Machine;

// A left click that comes less than this after a right click cancels.
inline constexpr double RightLeftGestureSeconds = 0.2;

// Mouse button bits as the driver reports them.
inline constexpr int LeftButtonBit = 1;
inline constexpr int RightButtonBit = 2;
inline constexpr int MiddleButtonBit = 4;

struct TextCell {
    int row = 0;
    int column = 0;
};

// The cell of a position in the driver's virtual pixels.
TextCell cellOfPointer(const Machine& machine, int x, int y);
// The cell the pointer is on now.
TextCell pointerCell(Machine& machine);
// The clock in seconds, at the resolution of its ticks.
double clockSeconds(Machine& machine);

// One look at the buttons for the lists and answer buttons: true when the left button is
// down alone, or was clicked since the last look. rightClickAt becomes the time whenever
// the right button is seen down alone.
bool leftButtonDown(Machine& machine, double& rightClickAt);

}  // namespace veltrix
