#include "shell/startup.h"

#include "machine/drives.h"
#include "ui/colours.h"
#include "ui/ui.h"
#include "ui/window_box.h"

namespace veltrix {

namespace {

// Without a settings file the program starts as a plain installation of this display.
void useBuiltInSettings(Ui& ui) {
    AppState& app = ui.app;
    const int adapter = ui.machine.displayType();
    app.monitorType = adapter == 2 ? 2 : adapter == 3 ? 1 : 3;
    app.monochrome = adapter == 2 ? 1 : 0;
    app.ramDiskNumber = static_cast<std::int16_t>(ui.machine.drives().lastDriveLetter() - 'A' + 1);
    app.printerPort = 1;
    app.serialPort = 1;
    app.beepOn = 0;
    app.logitechMouse = 0;
}

void createBuffers(AppState& app) {
    app.screenSave.assign(2001, 0);
    const std::size_t entries = app.monitorType == 1 ? 8001 : app.monitorType == 2 ? 16001 : 2;
    app.pageBuffer[1].assign(entries, 0);
    app.pageBuffer[2].assign(entries, 0);
}

void startMouse(Ui& ui) {
    int present = 0;
    ui.machine.mouseReset(present);
    ui.app.mousePresent = present != 0 ? 1 : 0;
    if (ui.app.monochrome == 1) {
        ui.machine.mouseTextCursor(-2, -2);
    } else {
        ui.machine.mouseTextCursor(-2, ui.app.boxColour);
    }
    ui.machine.mouseMoveTo(1, 1);
    ui.machine.mouseShow();
}

}  // namespace

void deriveDisplayMetrics(Ui& ui) {
    AppState& app = ui.app;
    const int type = app.monitorType;
    app.charHeight = type <= 1 ? 8 : 14;
    app.textAreaHeight = type <= 1 ? 192 : 336;
    app.charWidth = type == 2 ? 9 : 8;
    app.textAreaWidth = type == 2 ? 711 : 632;
    app.pixelScaleX = type == 1 ? 1.0f : type == 2 ? 1.125f : type == 3 ? 1.0f : 1.125f;
    app.pixelScaleY = type == 1 ? 1.0f : 1.74f;
    if (type == 2) {
        app.monochrome = 1;
    }
}

void runStartUp(Ui& ui) {
    AppState& app = ui.app;
    // Display probe.
    probeMonochrome(ui);
    app.monitorType = static_cast<std::int16_t>(ui.machine.displayType());
    app.boxColour = 7;
    if (app.monitorType == 2) {
        app.monochrome = 1;
    }
    useBuiltInSettings(ui);
    std::int16_t keepColours = 0;

    deriveDisplayMetrics(ui);
    createBuffers(app);
    applyColourScheme(ui, keepColours);

    // Drives: the RAM disk is the last drive letter.
    app.currentDrive = static_cast<char>(ui.machine.drives().currentDriveLetter());
    app.ramDiskDrive = static_cast<char>(ui.machine.drives().lastDriveLetter());
    clearDesktop(ui, 1, 25);
    startMouse(ui);
}

}  // namespace veltrix
