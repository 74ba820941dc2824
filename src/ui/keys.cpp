#include "ui/keys.h"

#include "ui/pointer_cell.h"
#include "ui/ui.h"

namespace veltrix {

namespace {
constexpr int GestureTicks = 5;

// Whether a left press comes within 5 ticks after the right button. The driver's status
// follows the input events one at a time, so the ticks are spent polling rather than
// asleep: a release of the right button and the left press are then both seen.
bool leftClickFollows(Machine& m) {
    const std::uint32_t start = m.ticks();
    int status = 0, count = 0, x = 0, y = 0;
    do {
        m.mousePresses(LeftButtonBit, status, count, x, y);
        if (status == LeftButtonBit || count > 0) {
            return true;
        }
    } while (m.ticks() - start < GestureTicks);
    return false;
}
}  // namespace

std::string pollKey(Ui& ui) {
    Machine& m = ui.machine;
    std::string key = m.readKey();
    int status = 0, count = 0, x = 0, y = 0;
    m.mousePresses(LeftButtonBit, status, count, x, y);
    // A right click already over, its left click right behind, counts too: events that
    // arrive together reach the driver one poll after another.
    int rightStatus = 0, rightCount = 0;
    m.mousePresses(RightButtonBit, rightStatus, rightCount, x, y);
    if ((status == RightButtonBit || rightCount > 0) && leftClickFollows(m)) {
        key = std::string(1, EscKey);
        m.delayTicks(18);
        m.clearKeyboard();
        // A left button still held now turns the gesture into Enter.
        m.mousePresses(LeftButtonBit, status, count, x, y);
    }
    // A click whose press and release both came between two polls counts as well.
    if (status == LeftButtonBit || (count > 0 && status == 0)) {
        key = std::string(1, EnterKey);
        // The pause keeps one click from being read twice.
        m.delayTicks(4);
        m.clearKeyboard();
    }
    return key;
}

std::string waitKey(Ui& ui, bool& extended) {
    std::string key;
    do {
        key = pollKey(ui);
    } while (key.empty());
    extended = key.size() == 2;
    if (extended) {
        key.erase(0, 1);
    }
    return key;
}

std::string waitKey(Ui& ui) {
    bool extended = false;
    return waitKey(ui, extended);
}

std::string readKey(Ui& ui, bool& extended) {
    std::string key = ui.machine.readKey();
    if (key.empty()) {
        return key;
    }
    if (key.size() == 2) {
        extended = true;
    }
    return key.substr(key.size() - 1);
}

}  // namespace veltrix
