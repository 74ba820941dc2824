#include "ui/pointer_cell.h"

#include "machine/machine.h"

namespace veltrix {

namespace {
constexpr int PixelsPerColumn = 8;
}  // namespace

TextCell cellOfPointer(const Machine& machine, int x, int y) {
    return {y / machine.mouseRowHeight() + 1, x / PixelsPerColumn + 1};
}

TextCell pointerCell(Machine& machine) {
    int x = 0, y = 0, buttons = 0;
    machine.mouseState(x, y, buttons);
    return cellOfPointer(machine, x, y);
}

double clockSeconds(Machine& machine) {
    return static_cast<double>(machine.ticks()) / TicksPerSecond;
}

bool leftButtonDown(Machine& machine, double& rightClickAt) {
    int status = 0, count = 0, x = 0, y = 0;
    machine.mousePresses(1, status, count, x, y);
    int presses = count;
    if (status == RightButtonBit) {
        rightClickAt = clockSeconds(machine);
    }
    machine.mousePresses(1, status, count, x, y);
    presses += count;
    if (status == RightButtonBit) {
        rightClickAt = clockSeconds(machine);
    }
    // A held button shows in the status; a click quicker than the polls only in the count.
    return status == LeftButtonBit || (status == 0 && presses > 0);
}

}  // namespace veltrix
