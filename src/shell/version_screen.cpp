#include "shell/version_screen.h"

#include "ui/colours.h"
#include "ui/keys.h"
#include "ui/ui.h"
#include "ui/window_box.h"
#include "ui/window_stack.h"

namespace veltrix {

void showVersion(Ui& ui) {
    const int cyan = ui.colours.palette[3];
    pushWindow(ui, 6, 6, 73, 11);
    drawWindow(ui, 6, 7, 70, 7, 16 * cyan, ShadowBelowAndRight);
    ui.machine.printAt(" Sie benutzen das Programm VELTRIX   - Version:", 9, 8, cyan);
    ui.machine.printAt(" Diese Bearbeitung stammt vom                 :", 11, 8, cyan);
    ui.machine.printAt("  1.02", 9, 58, 16 * cyan);
    ui.machine.printAt("12.10.1990", 11, 58, 16 * cyan);
    waitKey(ui);
    popWindow(ui, 6, 6, 73, 11);
}

}  // namespace veltrix
