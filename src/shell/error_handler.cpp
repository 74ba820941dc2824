#include "shell/error_handler.h"

#include "core/cp437.h"
#include "core/number_text.h"
#include "machine/drives.h"
#include "machine/keyboard.h"
#include "shell/program.h"
#include "ui/input_dialog.h"
#include "ui/message_box.h"
#include "ui/ui.h"
#include "ui/window_box.h"

namespace veltrix {

std::string errorText(int number) {
    switch (number) {
        case 68:
            return "Dieses Laufwerk existiert nicht";
        case 76:
            return "Dieses Verzeichnis existiert nicht";
        case 53:
            return "Diese Datei existiert nicht im aktuellen Verzeichnis";
        case 5:
            return "Nicht erlaubte Rechenoperation - evtl. Probleme mit der Graphik-Karte";
        case 71:
            return "Laufwerk nicht bereit";
        default:
            return "Fehler Nummer" + numberText(static_cast<std::int16_t>(number)) + " aufgetreten";
    }
}

void handleError(Ui& ui, int number) {
    ui.machine.setGraphicsShown(false);
    ui.app.messageLines[1] = errorText(number);
    std::string key;
    int attribute = ui.app.boxColour * 16 + 7;
    messageBox(ui, 1, key, attribute);
    clearDesktop(ui, 2, 25);
    ui.machine.stuffKeys(extendedKey(scan::altScanCode('M')));
}

void exitProgram(Ui& ui) {
    AppState& app = ui.app;
    app.answerText = "n";
    app.messageLines[0] = " Prg.Ende   [ j ]";
    app.messageLines[1] = " Neustart:  [ s ]";
    app.messageLines[2] = " Bestätigen:[Enter]"_cp;
    std::string resultKey;
    const int colourSlot = app.currentMenuSlot;
    inputDialog(ui, 3, "Sind Sie sicher (j/n/s) ?", app.answerText, 1, "jns", "", resultKey,
                app.colourTable[static_cast<std::size_t>(colourSlot)]);
    // The buttons stand on rows 15 and 16; a click on one answers for it.
    if (resultKey == "\r" && app.mouseCol >= 38 && app.mouseCol <= 40) {
        if (app.mouseRow == 15) {
            app.answerText = "j";
        } else if (app.mouseRow == 16) {
            app.answerText = "s";
        }
    }
    if (app.answerText == "j") {
        ui.machine.clearRegion(1, 1, 25, 80, 0x07);
        if (app.monitorType == 3) {
            const std::string drive(1, app.ramDiskDrive);
            for (const char* name : {":BILD1.Int", ":BILD1.pie", ":BILD1.grn", ":BILD1.red",
                                     ":BILD2.Int", ":BILD2.pie", ":BILD2.grn", ":BILD2.red"}) {
                ui.machine.drives().deleteFile(drive + name);
            }
        }
        throw EndProgram{};
    }
    if (app.answerText == "s") {
        throw RestartProgram{};
    }
}

}  // namespace veltrix
