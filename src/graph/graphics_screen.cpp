#include "graph/graphics_screen.h"

#include "machine/graphics_adapter.h"

namespace veltrix {

ScreenMode graphicsModeOf(int monitorType) {
    switch (monitorType) {
        case 3:
            return ScreenMode::Ega640x350;
        case 2:
            return ScreenMode::Hercules720x348;
        default:
            return ScreenMode::Cga640x200;
    }
}

void setGraphicsScreen(Ui& ui) {
    ui.machine.setScreenMode(graphicsModeOf(ui.app.monitorType));
    if (ui.app.monitorType == 3) {
        GraphicsAdapter& g = ui.machine.graphics();
        g.setForeground(ui.app.active().drawColour);
        g.setBackground(ui.app.active().backColour);
    }
}

void saveTextScreen(Ui& ui) {
    // The text cells themselves, even when a two-colour graphics mode is on, where the
    // machine's block copy would read graphics memory.
    ui.machine.screen().copyScreenBlock(1, 1, 80, 25, ui.app.screenSave, 0);
}

void returnToTextScreen(Ui& ui) {
    ui.machine.setScreenMode(ScreenMode::Text80x25);
    ui.machine.copyScreenBlock(1, 1, 80, 25, ui.app.screenSave, 1);
}

}  // namespace veltrix
