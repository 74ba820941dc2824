#include "graph/axis_mapping.h"

#include <gtest/gtest.h>

#include "core/program_error.h"
#include "error_number.h"
#include "graph/graph_layout.h"
#include "graph_fixture.h"

namespace veltrix {
namespace {

using testing::setAxis;
using testing::setDisplayMetrics;

TEST(AxisStep, IsATenthOfTheRangeCutToThousandths) {
    struct Case {
        float min, max, step;
    } cases[] = {
        {0, 14, 1.4f}, {0, 9.87654f, 0.987f}, {0, 0.005f, 0}, {-5, 5, 1}, {2, 1, -0.1f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(axisStep(c.min, c.max), c.step) << c.min << ".." << c.max;
    }
}

TEST(AxisMapping, PlotRangeEndsOnTheLayoutEdges) {
    AppState app;
    setDisplayMetrics(app, 1);
    setAxis(app, 0, 14, 0, 14);
    app.active().axis.xStep = app.active().axis.yStep = axisStep(0, 14);
    EXPECT_EQ(logicalX(app, 0), 110);
    EXPECT_EQ(logicalX(app, 14), 610);
    EXPECT_EQ(logicalY(app, 0), 170);
    EXPECT_EQ(logicalY(app, 14), 20);
    EXPECT_EQ(logicalX(app, 7), 360);
    // Values beyond the range map past the axes, they are not clipped.
    EXPECT_EQ(logicalX(app, -1.4f), 60);
}

TEST(DevicePoint, ScalesByTheDisplayType) {
    struct Case {
        int monitorType, lx, ly, px, py;
    } cases[] = {
        {1, 610, 170, 610, 170}, {2, 610, 170, 686, 296},  // 686.25 and 295.8
        {3, 610, 170, 610, 296}, {2, 110, 20, 124, 35},    // 123.75, 34.8
        {3, 0, 25, 0, 44},                                 // 43.5 goes to the even neighbour
    };
    for (const auto& c : cases) {
        AppState app;
        setDisplayMetrics(app, c.monitorType);
        const DevicePoint p = devicePoint(app, c.lx, c.ly);
        EXPECT_EQ(p.x, c.px) << "type " << c.monitorType;
        EXPECT_EQ(p.y, c.py) << "type " << c.monitorType;
    }
}

TEST(AxisMapping, FailuresReachTheErrorHandler) {
    AppState app;
    setDisplayMetrics(app, 3);
    // No coordinate system computed yet: every axis value is 0.
    EXPECT_EQ(errorOf([&] { logicalX(app, 1); }), errors::DivisionByZero);
    EXPECT_EQ(errorOf([&] { logicalY(app, 1); }), errors::DivisionByZero);
    setAxis(app, 0, 10, 0, 10);
    EXPECT_EQ(errorOf([&] { logicalX(app, 1e6f); }), errors::Overflow);
    EXPECT_EQ(errorOf([&] { logicalY(app, -1e6f); }), errors::Overflow);
    EXPECT_EQ(errorOf([&] { logicalX(app, 1e38f * 10.0f); }), errors::Overflow);
}

TEST(AxisMapping, DeviceInverseUndoesTheMapping) {
    for (int type : {1, 2, 3}) {
        AppState app;
        setDisplayMetrics(app, type);
        setAxis(app, 2, 12, -1, 14);
        for (float x : {2.0f, 4.5f, 12.0f}) {
            const float px = static_cast<float>(logicalX(app, x)) * app.pixelScaleX;
            EXPECT_NEAR(dataXFromDevice(app, static_cast<int>(px)), x, 0.03f) << type;
        }
        const DevicePoint origin = devicePoint(app, 110, 170);
        EXPECT_NEAR(dataYFromDevice(app, origin.y), -1.0f, 0.02f) << type;
    }
}

TEST(AxisMapping, RangeBoundsAreInclusive) {
    AppState app;
    setAxis(app, 0, 10, 2, 4);
    EXPECT_TRUE(pairInRange(app, 10, 2));
    EXPECT_TRUE(pairInRange(app, 0, 4));
    EXPECT_FALSE(pairInRange(app, 10.001f, 3));
    EXPECT_FALSE(pairInRange(app, 5, 1.99f));
}

}  // namespace
}  // namespace veltrix
