#include "graph/graph_pages.h"

#include <algorithm>
#include <string>

#include "graph/graph_page_frame.h"
#include "graph/graphics_screen.h"
#include "graph/page_files.h"
#include "graph/page_store.h"
#include "machine/graphics_adapter.h"
#include "ui/keys.h"

namespace veltrix {

namespace {

// Waits until the pause has passed since `start`. The keyboard is watched meanwhile without
// taking the key, so a flip with no key coming is a program waiting for input, not a busy
// one; a key already waiting is left for the next read.
void waitPause(Ui& ui, std::uint32_t start, int pauseHundredths) {
    const double pauseTicks = pauseHundredths / 100.0 * TicksPerSecond;
    while (ui.machine.ticks() - start < pauseTicks) {
        if (ui.machine.keysWaiting() > 0) {
            ui.machine.delayTicks(1);
        }
    }
}

// One pass of the flip loop's key check; false when the flip should end.
bool pollFlipKey(Ui& ui, int& pauseHundredths) {
    const std::string key = pollKey(ui);
    // An extended key is two bytes; its scan code may equal "+" or "-" and still ends it.
    return key.empty() || (key.size() == 1 && adjustFlipPause(pauseHundredths, key[0]));
}

void flipEgaPages(Ui& ui, int& pause) {
    AppState& app = ui.app;
    GraphicsAdapter& g = ui.machine.graphics();
    setGraphicsScreen(ui);
    restorePage(ui);
    g.copyPage(0, 1);
    // Page 2 goes into display page 0 without a mode switch, which would clear page 1.
    app.currentPage = 2;
    writePageImage(ui, readPageImageFiles(ui, pageStorePath(app, 2)));
    for (;;) {
        const std::uint32_t start = ui.machine.ticks();
        if (!pollFlipKey(ui, pause)) {
            return;
        }
        waitPause(ui, start, pause);
        g.setVisiblePage(1 - g.visiblePage());
    }
}

void flipStoredPages(Ui& ui, int& pause) {
    AppState& app = ui.app;
    for (;;) {
        restorePage(ui);
        const std::uint32_t start = ui.machine.ticks();
        if (!pollFlipKey(ui, pause)) {
            return;
        }
        waitPause(ui, start, pause);
        app.currentPage = static_cast<std::int16_t>(3 - app.currentPage);
    }
}

}  // namespace

bool adjustFlipPause(int& pauseHundredths, char key) {
    if (key == '-') {
        pauseHundredths = std::min(pauseHundredths + 5, 500);
        return true;
    }
    if (key == '+') {
        pauseHundredths = std::max(pauseHundredths - 10, 0);
        return true;
    }
    return false;
}

void initGraphPages(Ui& ui) {
    AppState& app = ui.app;
    saveTextScreen(ui);
    for (int page = 1; page <= 2; ++page) {
        app.currentPage = static_cast<std::int16_t>(page);
        setGraphicsScreen(ui);
        ui.machine.graphics().clearPage();
        showPageIndicator(ui);
        storePage(ui);
    }
    returnToTextScreen(ui);
    app.currentPage = 1;
}

void showCurrentPage(Ui& ui) {
    saveTextScreen(ui);
    restorePage(ui);
    waitForKeyOnGraph(ui);
    returnToTextScreen(ui);
}

void switchPage(Ui& ui) {
    saveTextScreen(ui);
    ui.app.currentPage = static_cast<std::int16_t>(3 - ui.app.currentPage);
    restorePage(ui);
    waitForKeyOnGraph(ui);
    returnToTextScreen(ui);
}

void flipPages(Ui& ui) {
    AppState& app = ui.app;
    int pause = FlipPauseStart;
    saveTextScreen(ui);
    const std::int16_t remembered = app.currentPage;
    app.currentPage = 1;
    setGraphicsScreen(ui);
    if (app.monitorType == 3) {
        flipEgaPages(ui, pause);
    } else {
        flipStoredPages(ui, pause);
    }
    app.currentPage = remembered;
    returnToTextScreen(ui);
}

}  // namespace veltrix
