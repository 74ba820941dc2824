// The fitted line of a zone over the graph: from x = 0 to the rounded largest x, off-screen
// pixels skipped however far off they are.
#include "eval/zone_line_plot.h"

#include <gtest/gtest.h>

#include "error_number.h"
#include "eval_world.h"

namespace veltrix {
namespace {

using testing::EvalWorld;

StraightLine flatAt(float y) {
    StraightLine line;
    line.intercept = y;
    return line;
}

void plot(EvalWorld& w, const StraightLine& line) {
    restorePage(w.ui);
    plotZoneLine(w.ui, line);
    storePage(w.ui);
    returnToTextScreen(w.ui);
}

// Logical columns of the lit pixels on the stored page, all on one logical row.
int litColumns(EvalWorld& w, int ly, int from, int to) {
    int n = 0;
    for (int lx = from; lx <= to; ++lx) {
        n += w.lit(lx, ly) ? 1 : 0;
    }
    return n;
}

TEST(ZoneLinePlot, RunsFromZeroToTheRoundedLargestX) {
    EvalWorld w;
    testing::setAxis(w.app, 0, 20.4f, 0, 14);  // 20.4 rounds to 20
    plot(w, flatAt(7));
    // y = 7 lies on logical row 170 - 7 / 1.4 * 15 = 95.
    EXPECT_TRUE(w.lit(110, 95));
    EXPECT_FALSE(w.lit(109, 95));
    const int last = 110 + static_cast<int>(20 / w.app.active().axis.xStep * 50);
    EXPECT_FALSE(w.lit(last + 2, 95));
    EXPECT_GE(litColumns(w, 95, 110, last + 1), 120);
    EXPECT_EQ(w.litPixels(), litColumns(w, 95, 0, 639));
}

TEST(ZoneLinePlot, AxisFarRightOfZeroSkipsThePixelsLeftOfTheScreen) {
    EvalWorld w;
    testing::setAxis(w.app, 1000, 1010, 0, 14);
    EXPECT_EQ(errorOf([&] { plot(w, flatAt(7)); }), 0);
    EXPECT_GE(w.litPixels(), 1);
    EXPECT_EQ(w.litPixels(), litColumns(w, 95, 0, 639));
}

TEST(ZoneLinePlot, SteepLineLeavesTheScreenWithoutAnError) {
    EvalWorld w;
    testing::setAxis(w.app, 0, 10, 0, 14);
    StraightLine steep;
    steep.slope = 1e6f;
    EXPECT_EQ(errorOf([&] { plot(w, steep); }), 0);
    EXPECT_TRUE(w.lit(110, 170));  // only x = 0 is on the screen
    EXPECT_EQ(w.litPixels(), 1);
}

TEST(ZoneLinePlot, NothingForARoundedLargestXOfZeroAndAnErrorWithoutAxes) {
    EvalWorld w;
    testing::setAxis(w.app, -10, 0.4f, 0, 14);
    plot(w, flatAt(7));
    EXPECT_EQ(w.litPixels(), 0);
    w.app.active().axis = AxisState{0, 5, 0, 0, 14, 1.4f};
    EXPECT_EQ(errorOf([&] { plot(w, flatAt(7)); }), 11);
}

}  // namespace
}  // namespace veltrix
