#include "graph/point_plots.h"

#include <cmath>

#include "core/real_conversions.h"
#include "graph/axis_mapping.h"
#include "graph/coordinate_system.h"
#include "graph/graph_page_frame.h"
#include "graph/graphics_screen.h"
#include "graph/page_store.h"
#include "graph/plot_primitives.h"
#include "ui/keys.h"
#include "ui/message_box.h"

namespace veltrix {

namespace {

// The bars stand 8 units above the x axis.
constexpr int BarBase = 162;
constexpr float BarHeight = 32;

float xOf(const DataSet& set, int i) {
    return set.xValues[static_cast<std::size_t>(i)];
}
float yOf(const DataSet& set, int i) {
    return set.yValues[static_cast<std::size_t>(i)];
}

bool inRange(const AppState& app, int i) {
    return pairInRange(app, xOf(app.active(), i), yOf(app.active(), i));
}

void openFrame(Ui& ui) {
    saveTextScreen(ui);
    restorePage(ui);
}

void closeFrame(Ui& ui) {
    storePage(ui);
    waitForKeyOnGraph(ui);
    returnToTextScreen(ui);
}

}  // namespace

void drawPoints(Ui& ui, int mode) {
    AppState& app = ui.app;
    const DataSet& set = app.active();
    if (set.pairCount == 0) {
        noDataMessage(ui);
        return;
    }
    if (app.axesDrawn != 1 && askXScaleMax(ui) == std::string(1, EscKey)) {
        return;
    }
    const bool frameOpen =
        mode == drawPointsMode::AfterSpecialAxes || mode == drawPointsMode::Kinetics;
    if (!frameOpen) {
        openFrame(ui);
    }
    for (int i = 1; i <= set.pairCount; ++i) {
        if (inRange(app, i)) {
            drawPointMarker(ui, logicalX(app, xOf(set, i)), logicalY(app, yOf(set, i)));
        }
    }
    storePage(ui);
    if (mode != drawPointsMode::Kinetics) {
        waitForKeyOnGraph(ui);
        returnToTextScreen(ui);
    }
}

namespace {

// Lines and bars join neighbouring pairs, so they need two pairs at least.
bool openFrameForNeighbours(Ui& ui, const DataSet& set) {
    if (set.pairCount < 2) {
        tooFewDataMessage(ui);
        return false;
    }
    openFrame(ui);
    return true;
}

}  // namespace

void connectPoints(Ui& ui) {
    AppState& app = ui.app;
    const DataSet& set = app.active();
    if (!openFrameForNeighbours(ui, set)) {
        return;
    }
    bool havePrevious = false;
    int previousX = 0;
    int previousY = 0;
    for (int i = 1; i <= set.pairCount; ++i) {
        if (!inRange(app, i)) {
            continue;
        }
        const int lx = logicalX(app, xOf(set, i));
        const int ly = logicalY(app, yOf(set, i));
        if (havePrevious) {
            drawSolidLine(ui, previousX, previousY, lx, ly);
        }
        havePrevious = true;
        previousX = lx;
        previousY = ly;
    }
    closeFrame(ui);
}

void drawDifferences(Ui& ui) {
    AppState& app = ui.app;
    const DataSet& set = app.active();
    if (!openFrameForNeighbours(ui, set)) {
        return;
    }
    // Pair b - 1 counts whether or not it is in range itself.
    auto change = [&](int b) { return std::fabs(yOf(set, b) - yOf(set, b - 1)); };
    float maxDiff = 0;
    for (int b = 2; b <= set.pairCount; ++b) {
        if (inRange(app, b)) {
            maxDiff = std::max(maxDiff, change(b));
        }
    }
    if (maxDiff != 0) {
        bool first = true;
        int left = 0;
        for (int b = 2; b <= set.pairCount; ++b) {
            if (!inRange(app, b)) {
                continue;
            }
            const int top =
                roundToInt16(static_cast<float>(BarBase) - change(b) * BarHeight / maxDiff);
            const int right = logicalX(app, xOf(set, b));
            if (first) {
                left = logicalX(app, xOf(set, b - 1));
                first = false;
            }
            drawFilledBox(ui, right, top, left, BarBase);
            left = right;
        }
    }
    closeFrame(ui);
}

}  // namespace veltrix
