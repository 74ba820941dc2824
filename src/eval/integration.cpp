#include "eval/integration.h"

#include <array>
#include <string>
#include <string_view>

#include "core/cp437.h"
#include "eval/integral_result.h"
#include "eval/zone_marking.h"
#include "graph/graph_page_frame.h"
#include "graph/graphics_screen.h"
#include "graph/page_store.h"
#include "machine/graphics_adapter.h"
#include "ui/message_box.h"
#include "ui/ui.h"
#include "ui/window_box.h"

namespace veltrix {

namespace {

constexpr int LeastPairs = 2;

}  // namespace

void integrateMarkedRange(Ui& ui) {
    AppState& app = ui.app;
    if (app.active().pairCount < LeastPairs) {
        tooFewDataMessage(ui);
        return;
    }
    saveTextScreen(ui);
    static constexpr std::array<std::string_view, 1> zone = {"Fläche      "_cp};
    ZoneBoundaries bounds{};
    if (!markZones(ui, zone, bounds)) {
        returnToTextScreen(ui);
        clearDesktop(ui, 2, 24);
        return;
    }
    const float integral = trapezoidIntegral(app.active(), bounds[1], bounds[2]);
    GraphicsAdapter& g = ui.machine.graphics();
    g.drawText(1, 61, std::string(20, ' '));
    g.drawText(2, 61, std::string(20, ' '));
    g.drawText(25, 1, std::string(80, ' '));
    showPageIndicator(ui);
    storePage(ui);
    returnToTextScreen(ui);
    showIntegralResult(ui, integral);
}

}  // namespace veltrix
