#include "eval/line_method.h"

#include <array>
#include <string>
#include <string_view>

#include "core/cp437.h"
#include "eval/least_squares.h"
#include "eval/line_method_geometry.h"
#include "eval/line_method_screens.h"
#include "eval/regression_result.h"
#include "eval/zone_line_plot.h"
#include "eval/zone_marking.h"
#include "graph/axis_mapping.h"
#include "graph/graph_page_frame.h"
#include "graph/graphics_screen.h"
#include "graph/page_store.h"
#include "graph/plot_primitives.h"
#include "machine/graphics_adapter.h"
#include "ui/message_box.h"
#include "ui/sounds.h"
#include "ui/ui.h"
#include "ui/window_box.h"

namespace veltrix {

namespace {

constexpr int LeastPairs = 5;

std::span<const std::string_view> zoneNames(int lineCount) {
    static constexpr std::array<std::string_view, 3> three = {"Vorperiode  ", "Hauptperiode",
                                                              "Nachperiode "};
    static constexpr std::array<std::string_view, 2> two = {" 1. Gerade  ", " 2. Gerade  "};
    static constexpr std::array<std::string_view, 1> one = {"   Gerade   "};
    switch (lineCount) {
        case 3:
            return three;
        case 2:
            return two;
        default:
            return one;
    }
}

void tooFewInZoneMessage(Ui& ui) {
    errorBuzz(ui);
    ui.app.messageLines[1] = "?Keine Regression: zuwenig Werte!";
    int attribute = 16 * ui.app.boxColour;
    std::string key;
    messageBox(ui, 1, key, attribute);
}

// The dotted cross-hair through the point; the horizontal part starts right of the scale
// numbers once a coordinate system was drawn.
void drawCrossHair(Ui& ui, const ResultPoint& point) {
    const AppState& app = ui.app;
    const int x = logicalX(app, point.x);
    const int y = logicalY(app, point.y);
    drawDottedLine(ui, app.axesDrawn == 1 ? 65 : 12, y, x, y);
    drawDottedLine(ui, x, 20, x, 181);
}

void showPointOnGraph(Ui& ui, const ResultPoint& point) {
    GraphicsAdapter& g = ui.machine.graphics();
    g.drawText(1, 61, std::string(20, ' '));
    g.drawText(2, 61, std::string(20, ' '));
    showPageIndicator(ui);
    g.drawText(25, 1, std::string(80, ' '));
    g.drawText(25, 1, resultStatusLine(ui.app.active(), point));
    drawCrossHair(ui, point);
}

}  // namespace

void lineMethod(Ui& ui, int lineCount) {
    AppState& app = ui.app;
    if (app.active().pairCount < LeastPairs) {
        tooFewDataMessage(ui);
        return;
    }
    showLineMethodExplanation(ui);
    saveTextScreen(ui);
    ZoneBoundaries bounds{};
    if (!markZones(ui, zoneNames(lineCount), bounds)) {
        // What was marked so far is not kept in the page.
        returnToTextScreen(ui);
        clearDesktop(ui, 2, 24);
        return;
    }
    std::array<StraightLine, 3> lines{};
    for (int k = 1; k <= lineCount; ++k) {
        const int left = bounds[static_cast<std::size_t>(2 * k - 1)];
        const int right = bounds[static_cast<std::size_t>(2 * k)];
        if (right - left + 1 < 2) {
            returnToTextScreen(ui);
            tooFewInZoneMessage(ui);
            clearDesktop(ui, 2, 24);
            return;
        }
        StraightLine& line = lines[static_cast<std::size_t>(k - 1)];
        line = zoneLine(app.active(), left, right);
        plotZoneLine(ui, line);
    }
    if (lineCount == 1) {
        storePage(ui);
        returnToTextScreen(ui);
        showRegressionResult(ui, lines[0]);
        return;
    }
    const ResultPoint point = lineMethodResult(lines, lineCount);
    showPointOnGraph(ui, point);
    storePage(ui);
    waitForKeyOnGraph(ui);
    returnToTextScreen(ui);
    showResultPoint(ui, point, lineCount);
}

}  // namespace veltrix
