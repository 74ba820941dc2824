#include "shell/graphic_files.h"

#include <string>

#include "core/cp437.h"
#include "core/program_error.h"
#include "graph/graph_page_frame.h"
#include "graph/graphics_screen.h"
#include "graph/page_files.h"
#include "graph/page_store.h"
#include "machine/graphics_adapter.h"
#include "shell/data_file_operations.h"
#include "shell/file_chooser.h"
#include "ui/message_box.h"
#include "ui/ui.h"
#include "ui/window_box.h"

namespace veltrix {

namespace {

constexpr int SaveGraphicSelector = 6;
constexpr int LoadGraphicSelector = 5;

std::string withoutPadding(std::string entry) {
    entry.erase(entry.find_last_not_of(' ') + 1);
    return entry;
}

void reportNoSpace(Ui& ui) {
    AppState& app = ui.app;
    app.messageLines[1] = "Nicht genügend Platz auf der DISKETTE"_cp;
    app.messageLines[2] = "Bitte eine Taste drücken"_cp;
    std::string key;
    int attribute = app.boxColour * 16 + 7;
    messageBox(ui, 2, key, attribute);
}

}  // namespace

void saveGraphic(Ui& ui) {
    clearDesktop(ui, 2, 24);
    std::string baseName;
    if (!chooseSaveName(ui, SaveGraphicSelector, graphicsExtension(ui.app.monitorType), baseName)) {
        return;
    }
    saveTextScreen(ui);
    restorePage(ui);
    // The saved image carries no page number; the stored page keeps it.
    ui.machine.graphics().drawText(PageIndicatorRow, PageIndicatorColumn, "      ");
    int status = 0;
    try {
        status = savePageFile(ui, baseName);
    } catch (const ProgramError&) {
        returnToTextScreen(ui);  // the error handler's box belongs on the text screen
        throw;
    }
    returnToTextScreen(ui);
    if (status == NotEnoughSpace) {
        reportNoSpace(ui);
    }
    clearDesktop(ui, 2, 24);
}

void loadGraphic(Ui& ui) {
    std::string extension;
    const std::string entry = chooseFile(ui, LoadGraphicSelector, extension);
    if (entry.empty()) {
        return;
    }
    saveTextScreen(ui);
    loadPageFile(ui, withoutPadding(entry));
    showPageIndicator(ui);
    waitForKeyOnGraph(ui);
    storePage(ui);
    returnToTextScreen(ui);
    clearDesktop(ui, 2, 24);
}

}  // namespace veltrix
