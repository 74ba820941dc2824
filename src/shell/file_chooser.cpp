#include "shell/file_chooser.h"

#include <algorithm>
#include <vector>

#include "core/cp437.h"
#include "core/text_helpers.h"
#include "machine/drives.h"
#include "shell/data_file_texts.h"
#include "ui/choice_list.h"
#include "ui/colours.h"
#include "ui/input_dialog.h"
#include "ui/message_box.h"
#include "ui/ui.h"
#include "ui/window_box.h"

namespace veltrix {

namespace {

bool forDataFiles(int selector) {
    return selector == 1 || selector == 3;
}

bool forDeleting(int selector) {
    return selector == 3 || selector == 7;
}

// The explanation and the extension question; false after Esc.
bool askExtension(Ui& ui, std::string& extension) {
    AppState& app = ui.app;
    drawWindow(ui, 3, 4, 72, 7, 16 * windowColour(ui), ShadowBelowAndRight);
    const std::string_view lines[] = {
        " Die Daten aus den verschiedenen Meßprogrammen unterscheiden sich "_cp,
        " durch verschiedene Endungen; z.B. bei pH ist die Endung: pha,"_cp,
        " bei Reaktionskinetik: rtk. Bei Eingabe der Endung durchsucht der"_cp,
        " Computer die Diskette nach Dateien mit der eingebenen Endung!"_cp,
        " Weitere Endungen können Sie unter dem Punkt: 'Meßgröße' anwählen!"_cp,
    };
    for (int i = 0; i < 5; ++i) {
        ui.machine.printAt(lines[i], 5 + i, 6, blackOnWindow(ui));
    }
    app.messageLines[0] = " Bestätigen:[Enter]"_cp;
    extension = app.active().quantityExt;
    std::string result;
    inputDialog(ui, 1, "Endung eingeben ", extension, 3, textChars, "", result, windowColour(ui));
    if (result == "\x1b") {
        clearDesktop(ui, 2, 25);
        return false;
    }
    return true;
}

}  // namespace

std::string chooserEntry(std::string_view fileName) {
    const std::string_view first8 = fileName.substr(0, 8);
    return padRight(first8.substr(0, first8.find('.')), 8);
}

std::string graphicsExtension(int monitorType) {
    return monitorType == 1 ? "pic" : monitorType == 2 ? "pih" : "pie";
}

std::string entryFileName(std::string_view entry, std::string_view extension) {
    const auto end = entry.find_last_not_of(' ');
    return std::string(entry.substr(0, end == std::string_view::npos ? 0 : end + 1)) + "." +
           std::string(extension);
}

std::string chooseFile(Ui& ui, int selector, std::string& extension) {
    AppState& app = ui.app;
    if (selector == 1 && app.active().pairCount > 0) {
        std::string key;
        overwriteWarning(ui, key);
        if (key == "\x1b") {
            return {};
        }
    }
    if (forDataFiles(selector)) {
        if (!askExtension(ui, extension)) {
            return {};
        }
    } else {
        extension = graphicsExtension(app.monitorType);
    }
    clearDesktop(ui, 2, 24);
    ui.machine.printAt(" Moment Bitte! ", 10, 5, app.colourTable[2]);

    Drives& drives = ui.machine.drives();
    const std::string searchPattern = "*." + extension;
    const int count = drives.fileCount(searchPattern);
    if (count == 0) {
        app.messageLines[1] = forDataFiles(selector)
                                  ? " Keine " + app.active().quantitySymbol + " -Datei gefunden  !!"
                                  : std::string(" Keine Graphik gefunden  !!");
        app.messageLines[2] = "Drücken Sie eine beliebige Taste!"_cp;
        std::string key;
        int attribute = 16 * windowColour(ui);
        messageBox(ui, 2, key, attribute);
        if (selector != 3) {
            clearDesktop(ui, 2, 24);
        }
        return {};
    }
    std::vector<std::string> names(static_cast<std::size_t>(count) + 1, std::string(12, ' '));
    names[0] = searchPattern;
    drives.readFileNames(names);
    std::vector<std::string> entries{""};
    for (std::size_t i = 1; i < names.size(); ++i) {
        entries.push_back(chooserEntry(names[i]));
    }
    entries.emplace_back("-Zurück-"_cp);
    const int entryCount = static_cast<int>(entries.size()) - 1;

    const std::string symbol = app.active().quantitySymbol;
    std::string title = selector == 1   ? " Laden von " + symbol + " -Dateien "
                        : selector == 3 ? std::string("Löschen von "_cp) + symbol + " -Dateien"
                        : selector == 5 ? std::string(" Laden von Graphiken ")
                                        : std::string("Löschen von Graphiken"_cp);
    ChoiceList list;
    list.row = 5;
    list.column = 5;
    list.width = 26;
    list.boxLines = std::min(13, entryCount);
    list.visibleLines = list.boxLines;
    list.entryCount = entryCount;
    list.frame = true;
    list.frameWidth = 8;
    list.title = title;
    list.windowColour = app.colourTable[2];
    list.entries = entries;
    list.tableHeader = false;
    list.shadow = ShadowBelowAndRight;
    int selection = 1;
    int chosenRow = 0;
    chooseFromList(ui, list, selection, chosenRow);
    if (selection == entryCount) {
        if (!forDeleting(selector)) {
            clearDesktop(ui, 2, 24);
        }
        return {};
    }
    return entries[static_cast<std::size_t>(selection)];
}

}  // namespace veltrix
