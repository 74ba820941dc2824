#include "graph/mouse_clicks.h"

#include "ui/pointer_cell.h"

namespace veltrix {

bool leftClickWithin(Machine& m, double seconds) {
    const double start = clockSeconds(m);
    int status = 0, count = 0, x = 0, y = 0;
    do {
        m.mousePresses(LeftButtonBit, status, count, x, y);
        if ((status & LeftButtonBit) != 0 || count > 0) {
            return true;
        }
    } while (clockSeconds(m) - start < seconds);
    return false;
}

}  // namespace veltrix
