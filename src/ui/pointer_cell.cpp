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

}  // namespace veltrix
