#include "graph/print_screen.h"

#include "graph/graphics_screen.h"
#include "graph/page_store.h"
#include "machine/hard_copy.h"

namespace veltrix {

const char* hardCopyResolution(int printerOption2) {
    switch (printerOption2) {
        case 2:
            return " 75";
        case 3:
            return "150";
        case 4:
            return "300";
        default:
            return "";
    }
}

void printScreen(Ui& ui) {
    AppState& app = ui.app;
    saveTextScreen(ui);
    restorePage(ui);
    const int shading = app.printerOption3 == 2 ? 0 : -1;
    int printer = app.printerPort;
    hardCopy(ui.machine, hardCopyResolution(app.printerOption2), printer, shading);
    if (printer == -1) {
        ui.machine.playMusic("L32GEC");
    } else {
        sendFormFeed(ui.machine, printer);
    }
    returnToTextScreen(ui);
}

}  // namespace veltrix
