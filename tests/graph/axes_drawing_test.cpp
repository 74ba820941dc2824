#include "graph/axes_drawing.h"

#include <gtest/gtest.h>

#include "core/cp437.h"
#include "core/text_helpers.h"
#include "graph/axis_mapping.h"
#include "graph/graph_layout.h"
#include "graph_fixture.h"
#include "graph_text_reader.h"
#include "machine/graphics_adapter.h"

namespace veltrix {
namespace {

using testing::GraphWorld;
using testing::readGraphText;

void titration(AppState& app) {
    auto& l = app.active().labels;
    l[ExtraText1] = padLabel("Titration");
    l[ExtraText2] = padLabel("HCl/NaOH");
    l[Title] = padLabel("Versuch 1");
    l[Date] = padLabel("01.03.1991");
    l[XName] = padLabel("Volumen");
    l[XUnit] = padLabel("ml");
    l[YName] = padLabel("pH-Wert");
    l[YUnit] = padLabel("pH");
    AxisState& a = app.active().axis;
    a = {0, 20, axisStep(0, 20), 0, 14, axisStep(0, 14)};
}

std::string textAtLogical(GraphWorld& w, int lx, int ly, int count) {
    const DevicePoint p = devicePoint(w.app, lx, ly);
    return readGraphText(w.machine.graphics(), p.x, p.y, count);
}

class Axes : public ::testing::TestWithParam<int> {};

TEST_P(Axes, ScaleNumbersAndNamesStandWhereTheLayoutPutsThem) {
    GraphWorld w(GetParam());
    titration(w.app);
    drawAxes(w.ui);
    GraphicsAdapter& g = w.machine.graphics();
    const int cw = w.app.charWidth;
    const int ch = w.app.charHeight;
    const char* yNumbers[] = {"    0.00", "    1.40", "    2.80", "    4.20",
                              "    5.60", "    7.00", "    8.40", "    9.80",
                              "   11.20", "   12.60", "   14.00"};
    // On EGA/VGA the first blank of each y number lies under the vertical y name.
    for (int step = 0; step <= 10; ++step) {
        EXPECT_EQ(textAtLogical(w, 8 + 8, 167 - 15 * step, 7), yNumbers[step] + 1)
            << step << " type " << GetParam();
    }
    const char* xNumbers[] = {"    0.00", "    4.00", "    8.00",
                              "   12.00", "   16.00", "   20.00"};
    // On CGA the x numbers touch the top row of the x name and unit; read them without.
    GraphWorld bare(GetParam());
    titration(bare.app);
    bare.app.active().labels[XName] = "";
    bare.app.active().labels[XUnit] = "";
    drawAxes(bare.ui);
    for (int step = 0; step <= 10; step += 2) {
        EXPECT_EQ(textAtLogical(bare, 50 * step + 62, 177, 8), xNumbers[step / 2])
            << step << " type " << GetParam();
    }
    EXPECT_EQ(readGraphText(g, 9 * cw, 0, 29), "Titration     -  HCl/NaOH    ");
    const std::string titleLine = "Versuch 1    01.03.1991  ";
    EXPECT_EQ(readGraphText(g, (79 - 25 - 1) * cw, ch, 25), titleLine);
    EXPECT_EQ(readGraphText(g, 21 * cw, 23 * ch, 7), "Volumen");
    EXPECT_EQ(readGraphText(g, 57 * cw, 23 * ch, 2), "ml");
    const int k = GetParam() == 3 ? 1 : 0;
    std::string yName;
    std::string yUnit;
    for (int p = 1; p <= 7; ++p) {
        yName += readGraphText(g, k * cw, (p + k - 1) * ch, 1);
    }
    for (int p = 1; p <= 2; ++p) {
        yUnit += readGraphText(g, k * cw, (p + 12 - 1) * ch, 1);
    }
    EXPECT_EQ(yName, "pH-Wert");
    EXPECT_EQ(yUnit, "pH");
}

TEST_P(Axes, AxesTicksAndGridDots) {
    GraphWorld w(GetParam());
    titration(w.app);
    drawAxes(w.ui);
    GraphicsAdapter& g = w.machine.graphics();
    auto lit = [&](int lx, int ly) {
        const DevicePoint p = devicePoint(w.app, lx, ly);
        return g.pixel(p.x, p.y) > 0;
    };
    EXPECT_TRUE(lit(110, 20));
    EXPECT_TRUE(lit(110, 170));
    EXPECT_TRUE(lit(629, 170));
    EXPECT_FALSE(lit(631, 170));
    // Ticks: long at 0, 25 and 50, middle at other fives, short otherwise.
    EXPECT_TRUE(lit(92, 170));
    EXPECT_TRUE(lit(92, 95));
    EXPECT_FALSE(lit(99, 155));
    EXPECT_TRUE(lit(100, 155));
    EXPECT_FALSE(lit(104, 167));
    EXPECT_TRUE(lit(105, 167));
    EXPECT_TRUE(lit(360, 176));
    EXPECT_TRUE(lit(160, 174));
    EXPECT_FALSE(lit(160, 176));
    EXPECT_TRUE(lit(120, 172));
    EXPECT_FALSE(lit(120, 173));
    // Grid dots at the division crossings, dotted lines at the top and the middle.
    EXPECT_TRUE(lit(360, 110));
    EXPECT_FALSE(lit(365, 110));
    EXPECT_TRUE(lit(370, 20));
    EXPECT_TRUE(lit(370, 95));
    EXPECT_FALSE(lit(375, 95));
    EXPECT_FALSE(lit(370, 110));
}

INSTANTIATE_TEST_SUITE_P(DisplayTypes, Axes, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace veltrix
