/*
 * Runs the axis, point, line and difference plots in a headless world and judges them by the
 * pixels of the stored page, not of the live screen. A test stores an empty page, sets pairs and
 * either range labels or a ready axis state, queues the keys and then calls the operation.
 * litOnPage afterwards fetches the current page with storedPageImage and converts logical to
 * device coordinates. Keys must be queued before the call, since the operation reads them while it
 * runs.
 */
#include <gtest/gtest.h>

#include "core/cp437.h"
#include "core/text_helpers.h"
#include "frontends/headless/headless_backend.h"
#include "graph/axis_mapping.h"
#include "graph/coordinate_system.h"
#include "graph/graph_layout.h"
#include "graph/graphics_screen.h"
#include "graph/page_store.h"
#include "graph/point_plots.h"
#include "graph_fixture.h"

namespace veltrix {
namespace {

using testing::GraphWorld;

struct Pair {
    float x, y;
};

// Pairs count from 1: pairCount is raised first and then serves as the index, so slot 0 is never
// written.
void setPairs(AppState& app, std::initializer_list<Pair> pairs) {
    DataSet& set = app.active();
    set.pairCount = 0;
    for (const Pair& p : pairs) {
        ++set.pairCount;
        set.xValues[static_cast<std::size_t>(set.pairCount)] = p.x;
        set.yValues[static_cast<std::size_t>(set.pairCount)] = p.y;
    }
}

void setRanges(AppState& app, const char* xLower, const char* xUpper, const char* yLower,
               const char* yUpper) {
    // Ranges are handed over as padded label text, not numbers; drawCoordinateSystem is expected
    // to fill numeric fields such as xUpper itself.
    auto& l = app.active().labels;
    l[XLower] = padLabel(xLower);
    l[XUpper] = padLabel(xUpper);
    l[YLower] = padLabel(yLower);
    l[YUpper] = padLabel(yUpper);
}

// An empty page 1 in the store, as the start-up leaves it.
void emptyPages(GraphWorld& w) {
    setGraphicsScreen(w.ui);
    storePage(w.ui);
    returnToTextScreen(w.ui);
}

// dx and dy are device pixels added after the conversion, so the arms of a marker can be probed
// without scaling them. Any colour but 0 counts as lit. The caller must keep the point inside the
// frame.
bool litOnPage(GraphWorld& w, int lx, int ly, int dx = 0, int dy = 0) {
    const GraphicsFrame f = storedPageImage(w.ui, w.app.currentPage);
    const DevicePoint p = devicePoint(w.app, lx, ly);
    return f.pixels[static_cast<std::size_t>((p.y + dy) * f.width + p.x + dx)] != 0;
}

TEST(CoordinateSystem, DrawsAxesAndEveryPointFromTheRangeLabels) {
    GraphWorld w(3);
    emptyPages(w);
    setPairs(w.app, {{0, 1}, {7, 7}, {14, 13}, {20, 7}});
    setRanges(w.app, "0", "10", "0", "14");
    w.machine.screen().printAt("Menu", 1, 1, 0x30);
    w.backend.addKeys("\r\r");  // the x maximum as offered, then the key on the graph

    drawCoordinateSystem(w.ui, 6);

    const DataSet& set = w.app.active();
    // The label said 10, but the largest x is 20, so 20 is the maximum offered and the first Enter
    // accepts it.
    EXPECT_EQ(set.labels[XUpper], padLabel("20"));
    EXPECT_FLOAT_EQ(set.xUpper, 20);
    EXPECT_FLOAT_EQ(w.app.pageXUpper[1], 20);
    EXPECT_FLOAT_EQ(w.app.pageXUpper[2], 20);
    // Both axes get ten divisions: 20 / 10 = 2 and 14 / 10 = 1.4.
    EXPECT_FLOAT_EQ(set.axis.xStep, 2);
    EXPECT_FLOAT_EQ(set.axis.yStep, 1.4f);
    EXPECT_EQ(set.labels[ZoomYStep], padLabel("    1.40"));
    EXPECT_EQ(set.labels[ZoomXMax], padLabel("   20.00"));
    EXPECT_EQ(w.app.axesDrawn, 1);
    EXPECT_FALSE(w.machine.graphicsShown());
    EXPECT_EQ(w.machine.screen().rowText(1, 1, 4), "Menu");
    EXPECT_TRUE(w.backend.scriptUsedUp());

    EXPECT_TRUE(litOnPage(w, 110, 170));        // the axes
    EXPECT_TRUE(litOnPage(w, 285, 95, 2, -1));  // the cross of (7, 7)
    EXPECT_TRUE(litOnPage(w, 285, 95, -2, 1));
    // Logical x runs from 110 to 610 over the range, 25 units per 1 here, so x = 14 lies at 110 +
    // 350 = 460. In y, 0 is at 170 and 14 at 20, which puts 7 at 95.
    EXPECT_TRUE(litOnPage(w, 460, logicalY(w.app, 13)));
    EXPECT_TRUE(litOnPage(w, 610, 95));  // (20, 7) on the last division
}

TEST(CoordinateSystem, EscLeavesEverythingAsItWas) {
    GraphWorld w(1);
    emptyPages(w);
    setPairs(w.app, {{1, 1}, {2, 2}});
    setRanges(w.app, "0", "10", "0", "10");
    // Esc answers the question for the x maximum, so neither the label nor the steps may change.
    w.backend.addKeys("\x1b");
    drawCoordinateSystem(w.ui, 6);
    EXPECT_EQ(w.app.active().labels[XUpper], padLabel("10"));
    EXPECT_EQ(w.app.axesDrawn, 0);
    EXPECT_FLOAT_EQ(w.app.active().axis.xStep, 0);
    EXPECT_FALSE(w.machine.graphicsShown());
}

TEST(CoordinateSystem, WithoutPairsOnlyTheMessageShows) {
    GraphWorld w(1);
    emptyPages(w);
    w.backend.addKeys("\r");  // closes the message box
    drawCoordinateSystem(w.ui, 5);
    // This has to be an ASSERT, because front() on an empty log is undefined. The 60 Hz tone is
    // the buzz that goes with the message.
    ASSERT_FALSE(w.machine.soundLog().empty());
    EXPECT_EQ(w.machine.soundLog().front().frequencyHz, 60);
    EXPECT_EQ(w.app.axesDrawn, 0);
    EXPECT_FALSE(litOnPage(w, 110, 170));
}

// A frame whose axis state is set directly: 0..10 in both directions, divisions of 1.
struct PlotWorld : GraphWorld {
    // Setting axesDrawn and the axis by hand skips the dialogue of drawCoordinateSystem. The page
    // then holds no axis pixels, so whatever is lit comes from the operation under test. A pair
    // maps to logical (110 + 50x, 170 - 15y): (5, 5) lies at (360, 95).
    PlotWorld() : GraphWorld(1) {
        emptyPages(*this);
        app.axesDrawn = 1;
        testing::setAxis(app, 0, 10, 0, 10);
    }
};

TEST(DrawPoints, OnlyPairsInRangeBoundsIncluded) {
    PlotWorld w;
    // Style 1 is a single dot, so a lit pixel proves the exact position and not just a marker
    // nearby.
    w.app.active().pointStyle = 1;
    setPairs(w.app, {{10, 0}, {0, 10}, {10.5f, 5}, {5, -0.5f}});
    w.backend.addKeys("\r");
    drawPoints(w.ui, drawPointsMode::Menu);
    EXPECT_TRUE(litOnPage(w, 610, 170));
    EXPECT_TRUE(litOnPage(w, 110, 20));
    // The two pairs left out are probed where they would have landed: 110 + 50 * 10.5 = 635, and
    // 170 + 15 * 0.5 = 177.5, taken as 177.
    EXPECT_FALSE(litOnPage(w, 635, 95));
    EXPECT_FALSE(litOnPage(w, 360, 177));
}

TEST(DrawPoints, KineticsModeLeavesTheGraphShown) {
    PlotWorld w;
    setPairs(w.app, {{5, 5}});
    setGraphicsScreen(w.ui);
    drawPoints(w.ui, drawPointsMode::Kinetics);  // no key needed
    EXPECT_TRUE(w.machine.graphicsShown());
    // The point is found in the stored page, so this mode also stores its result although the
    // graph stays on screen.
    EXPECT_TRUE(litOnPage(w, 360, 95));
}

TEST(ConnectPoints, BridgesPairsOutOfRange) {
    PlotWorld w;
    // Pair 3 has y = 12, above the range, so the line goes from pair 2 straight to pair 4, level
    // at y = 3. The last probe, x = 4 and y = 7.5, is the middle of the skipped line from (3, 3)
    // to (5, 12).
    setPairs(w.app, {{1, 1}, {3, 3}, {5, 12}, {7, 3}});
    w.backend.addKeys("\r");
    connectPoints(w.ui);
    EXPECT_TRUE(litOnPage(w, 210, logicalY(w.app, 2)));      // on 1-2
    EXPECT_TRUE(litOnPage(w, 360, logicalY(w.app, 3)));      // on 2-4
    EXPECT_FALSE(litOnPage(w, 310, logicalY(w.app, 7.5f)));  // no line towards pair 3
}

TEST(ConnectPoints, NeedsTwoPairs) {
    PlotWorld w;
    setPairs(w.app, {{1, 1}});
    w.backend.addKeys("\r");
    connectPoints(w.ui);
    EXPECT_EQ(w.machine.soundLog().front().frequencyHz, 60);
    EXPECT_FALSE(w.machine.graphicsShown());
}

// The top of the bar over logical x, or 0 when there is none.
int barTopAt(GraphWorld& w, int lx) {
    // Scanning downwards makes the first lit row the top of the bar. The bars stand on 162, and 0
    // lies outside the scanned rows, so it cannot be mistaken for a top.
    for (int ly = 100; ly <= 162; ++ly) {
        if (litOnPage(w, lx, ly)) {
            return ly;
        }
    }
    return 0;
}

TEST(Differences, TallestBarIs32UnitsHigh) {
    PlotWorld w;
    setPairs(w.app, {{1, 1}, {2, 3}, {3, 4}});
    w.backend.addKeys("\r");
    drawDifferences(w.ui);
    // The changes are 2 and 1. The larger one gets 32 units, so its top is 162 - 32 = 130; the
    // other gets 16 and ends at 146. The probes sit in the middle of each x interval: 1.5 gives
    // 110 + 75 = 185.
    EXPECT_EQ(barTopAt(w, 185), 130);  // pair 2 spans x 1..2
    EXPECT_EQ(barTopAt(w, 235), 146);  // pair 3 spans x 2..3
    EXPECT_EQ(barTopAt(w, 135), 0);
    EXPECT_EQ(barTopAt(w, 285), 0);
}

TEST(Differences, FirstBarStartsAtThePairBeforeTheFirstInRange) {
    PlotWorld w;
    setPairs(w.app, {{1, 1}, {2, 20}, {3, 4}, {4, 5}});
    w.backend.addKeys("\r");
    drawDifferences(w.ui);
    // Pair 3 changes by 16 from pair 2 (out of range itself): the tallest bar, over x 2..3.
    EXPECT_EQ(barTopAt(w, 235), 130);
    // Pair 4 changes by 1, a sixteenth of the tallest bar, so it is 2 units high: 162 - 2 = 160.
    EXPECT_EQ(barTopAt(w, 285), 160);
    // Pair 2 is out of range and gets no bar. Its change of 19 does not set the scale either,
    // otherwise the bar for 16 would be lower than 32 units.
    EXPECT_EQ(barTopAt(w, 185), 0);
}

TEST(Differences, AllEqualDrawsNoBarButStillWaits) {
    PlotWorld w;
    setPairs(w.app, {{1, 2}, {2, 2}, {3, 2}});
    w.backend.addKeys("\r");
    drawDifferences(w.ui);
    // With no change there is no largest difference to scale by, yet the key must still be read
    // before the call returns.
    EXPECT_TRUE(w.backend.scriptUsedUp());
    EXPECT_EQ(barTopAt(w, 235), 0);
}

}  // namespace
}  // namespace veltrix
