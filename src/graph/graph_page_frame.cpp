/*
 * Labels a graph with its page number and holds it on screen until a key or click arrives.
 */
#include "graph/graph_page_frame.h"

#include <string>

#include "core/cp437.h"
#include "machine/graphics_adapter.h"
#include "ui/keys.h"
#include "ui/sounds.h"

namespace veltrix {

void showPageIndicator(Ui& ui) {
    const std::string text = std::string(" S.: "_cp) + std::to_string(ui.app.currentPage);
    ui.machine.graphics().drawText(PageIndicatorRow, PageIndicatorColumn, text);
}

void waitForKeyOnGraph(Ui& ui) {
    clickBeep(ui);
    // Keys typed ahead would otherwise end the wait at once.
    ui.machine.clearKeyboard();
    waitKey(ui);
}

}  // namespace veltrix
