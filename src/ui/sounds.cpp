#include "ui/sounds.h"

#include "ui/ui.h"

namespace veltrix {

void errorBuzz(Ui& ui) {
    ui.machine.sound(60, 8);
}

void clickBeep(Ui& ui) {
    if (ui.app.beepOn == 1) {
        ui.machine.sound(880, 1);
    }
}

}  // namespace veltrix
