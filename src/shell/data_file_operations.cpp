#include "shell/data_file_operations.h"

#include "core/cp437.h"
#include "graph/page_files.h"
#include "machine/drives.h"
#include "shell/data_file_format.h"
#include "shell/data_file_texts.h"
#include "shell/directory_operations.h"
#include "shell/file_chooser.h"
#include "ui/colours.h"
#include "ui/input_dialog.h"
#include "ui/message_box.h"
#include "ui/sounds.h"
#include "ui/ui.h"
#include "ui/window_box.h"

namespace veltrix {

namespace {

// More than 300 pairs: true when the user starts the data set again at 0 ("n").
bool askCapacity(Ui& ui) {
    AppState& app = ui.app;
    errorBuzz(ui);
    app.messageLines[1] = " Der Datensatz umfaßt mehr als 300 Paare! "_cp;
    app.messageLines[2] = " Wollen Sie die nächsten Daten laden, dann drücken"_cp;
    app.messageLines[3] = " drücken Sie die Taste 'n' (= Datensatz beginnt neu "_cp;
    app.messageLines[4] = " bei 0)  - anderfalls eine beliebige Taste! "_cp;
    std::string key;
    int attribute = 16 * app.boxColour;
    messageBox(ui, 4, key, attribute);
    return key == "n";
}

}  // namespace

std::string loadedCountLine(int pairCount) {
    std::string count = " " + std::to_string(pairCount);
    if (pairCount > 10) {
        count.insert(0, " ");
    }
    if (pairCount > 100) {
        count.insert(0, " ");
    }
    return "Es wurden " + count + " " + " Werte eingeladen.";
}

void loadDataFile(Ui& ui) {
    AppState& app = ui.app;
    std::string extension;
    const std::string entry = chooseFile(ui, 1, extension);
    if (entry.empty()) {
        return;
    }
    const std::string bytes = ui.machine.drives().readFile(entryFileName(entry, extension));
    const int pairs = readDataFile(bytes, app, [&] { return askCapacity(ui); });
    app.messageLines[1] = loadedCountLine(pairs);
    app.messageLines[2] = "Drücken Sie eine beliebige Taste!"_cp;
    std::string key;
    int attribute = 16 * windowColour(ui);
    messageBox(ui, 2, key, attribute);
    clearDesktop(ui, 2, 24);
}

bool chooseSaveName(Ui& ui, int selector, const std::string& extension, std::string& baseName) {
    AppState& app = ui.app;
    const std::string searchPattern = "*." + extension;
    if (ui.machine.drives().fileExists(searchPattern) != 0) {
        const std::string heading =
            selector == 2 ? "Verzeichnis der bisher gespeicherten " + app.active().quantitySymbol +
                                " -Dateien:"
                          : std::string("Verzeichnis der bisher gespeicherten Graphiken:");
        ui.machine.mouseHide();
        ui.machine.printAt(heading, 3, 10, blackOnWindow(ui));
        showDirectoryListing(ui, 5, searchPattern, false, blackOnWindow(ui));
        ui.machine.mouseShow();
    }
    app.messageLines[0] = "Abbrechen [ESC] oder Bestätigen [Enter]"_cp;
    std::string typed = app.fileNameInput;
    std::string result;
    inputDialog(ui, 1, "Unter welchen Namen soll gespeichert werden", typed, 8, fileNameChars, "",
                result, app.colourTable[2]);
    if (result == "\x1b") {
        clearDesktop(ui, 2, 24);
        return false;
    }
    app.fileNameInput = typed;
    baseName = typed.substr(0, 8);
    baseName = baseName.substr(0, baseName.find('.'));
    return true;
}

void saveDataSet(Ui& ui) {
    AppState& app = ui.app;
    clearDesktop(ui, 2, 24);
    if (app.active().pairCount == 0) {
        noDataMessage(ui);
        return;
    }
    const std::string extension = app.active().quantityExt;
    std::string baseName;
    if (!chooseSaveName(ui, 2, extension, baseName)) {
        return;
    }
    Drives& drives = ui.machine.drives();
    const std::string fileName = entryFileName(baseName, extension);
    if (drives.fileExists(fileName) != 0) {
        app.messageLines[1] = " Achtung: Datei existiert bereits!";
        app.messageLines[2] = " Nicht Speichern mit Taste:  'Esc'";
        app.messageLines[3] = " Weiter mit beliebiger Taste!";
        std::string key;
        int attribute = 16 * app.boxColour;
        messageBox(ui, 3, key, attribute);
        if (key == "\x1b") {
            return;
        }
    }
    drives.writeFileAtomically(fileName, writeDataFile(app.active()));
    clearDesktop(ui, 2, 24);
}

void deleteChosenFile(Ui& ui, int selector) {
    AppState& app = ui.app;
    std::string extension;
    const std::string entry = chooseFile(ui, selector, extension);
    if (entry.empty()) {
        clearDesktop(ui, 2, 24);
        return;
    }
    app.messageLines[0] = " Bestätigen:[Enter]"_cp;
    std::string answer = "n";
    std::string result;
    inputDialog(ui, 1, "Sind Sie sicher (j/n) ?", answer, 1, "jn", "", result, windowColour(ui));
    if (result != "\x1b" && answer == "j") {
        // A failed delete reaches the error handler; the planes of a picture go together.
        if (selector == 3) {
            // The file chosen from the list: its extension is the one typed for the list.
            ui.machine.drives().removeFiles({entryFileName(entry, extension)});
        } else {
            const std::string baseName = entry.substr(0, entry.find_last_not_of(' ') + 1);
            ui.machine.drives().removeFiles(pageFileNames(app.monitorType, baseName));
        }
    }
    clearDesktop(ui, 2, 24);
}

}  // namespace veltrix
