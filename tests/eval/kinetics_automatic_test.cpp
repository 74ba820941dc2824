// "Automatik für Kinetik" on the headless machine: the curve and the half-life
// construction on the page, "t =" with "½", the overview with the chosen heading painted,
// the states it leaves, and the guards.
#include "eval/kinetics_automatic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/cp437.h"
#include "eval_world.h"
#include "frontends/headless/headless_backend.h"
#include "graph/graph_text_reader.h"

namespace veltrix {
namespace {

using testing::EvalWorld;

// c = 10 e^(-0.1 t), t = 0, 5, ..., 50 in the base data set.
void firstOrder(EvalWorld& w) {
    DataSet& base = w.app.base();
    base.pairCount = 11;
    for (int i = 1; i <= 11; ++i) {
        const float t = 5.0f * static_cast<float>(i - 1);
        base.xValues[static_cast<std::size_t>(i)] = t;
        base.yValues[static_cast<std::size_t>(i)] = 10.0f * std::exp(-0.1f * t);
    }
}

// Runs the operation up to the overview, which waits for its key when the script ends.
void runToOverview(EvalWorld& w) {
    w.keys(" ");  // the key on the graph
    try {
        kineticsAutomatic(w.ui);
        FAIL() << "the overview did not wait";
    } catch (const ScriptEnded&) {
    }
}

TEST(KineticsAutomatic, FirstOrderDecayDrawsTheHalfLifeAndPaintsOrderOne) {
    EvalWorld w;
    firstOrder(w);
    w.app.base().pointStyle = 2;
    runToOverview(w);

    EXPECT_EQ(w.app.activeSet, 1);
    EXPECT_EQ(w.app.currentMenuSlot, 5);
    EXPECT_EQ(w.app.base().pointStyle, 2);
    EXPECT_EQ(w.app.answerText, "t =    6.93");
    // Axes from the data with y from 0: x steps of 5, y steps of 1. The half-life line at
    // c = 5 (logical y 95) runs from logical x 110 to t½ = 6.93 (logical 179) and down.
    const AxisState& a = w.app.base().axis;
    EXPECT_FLOAT_EQ(a.yMin, 0);
    EXPECT_FLOAT_EQ(a.xStep, 5);
    EXPECT_FLOAT_EQ(a.yStep, 1);
    EXPECT_EQ(w.litInRow(165, 111, 178), 68);      // device y = 95 * 1.74
    EXPECT_GT(w.litInColumn(179, 166, 294), 120);  // down to logical 170
    // and at c = 2.5 (logical 132.5, on either side by the rounding of c0) to 2 t½
    // (logical 249).
    EXPECT_TRUE(w.lit(200, 132) || w.lit(200, 133));
    EXPECT_TRUE(w.lit(249, 150));
    restorePage(w.ui);
    // "½" stands half a line lower in the cell after the "t".
    EXPECT_EQ(testing::readGraphText(w.machine.graphics(), 0, 23 * 14, 1), "t");
    EXPECT_EQ(testing::readGraphText(w.machine.graphics(), 2 * 8, 23 * 14, 9), "=    6.93");
    EXPECT_EQ(testing::readGraphText(w.machine.graphics(), 8, 327, 1), "½"_cp);  // 188 * 1.74

    EXPECT_EQ(w.text(5, 6, 47), "  Übersicht für die Rekationsordnungsbestimmung"_cp);
    EXPECT_EQ(w.text(7, 6, 59), "                       0. Ordnung   1. Ordnung    2.Ordnung");
    EXPECT_EQ(w.text(9, 6, 18), "Fehlerquadratsumme");
    // The heading of order 1 in red on black, the others black on the window colour.
    EXPECT_EQ(w.machine.screen().attrAt(7, 42), 4);
    EXPECT_EQ(w.machine.screen().attrAt(7, 52), 4);
    EXPECT_EQ(w.machine.screen().attrAt(7, 28), 16 * w.app.colourTable[5]);
}

TEST(KineticsAutomatic, ConstantSeriesShowsNoHalfLife) {
    EvalWorld w;
    firstOrder(w);
    for (int i = 1; i <= 11; ++i) {
        w.app.base().yValues[static_cast<std::size_t>(i)] = 0.7f;
    }
    runToOverview(w);
    EXPECT_EQ(w.app.answerText, "t =    -    ");
    EXPECT_EQ(w.text(9, 6, 18), "Fehlerquadratsumme");
}

TEST(KineticsAutomatic, SecondSetActiveGivesItsAxesAndPointsButTheBaseSetsCurve) {
    EvalWorld w;
    firstOrder(w);
    testing::setAxis(w.app, 0, 50, 0, 10);  // the base set's own axis state
    w.app.activeSet = 2;
    DataSet& ad = w.app.current();
    ad.pairCount = 5;
    for (int i = 1; i <= 5; ++i) {
        ad.xValues[static_cast<std::size_t>(i)] = static_cast<float>(100 * i);
        ad.yValues[static_cast<std::size_t>(i)] = static_cast<float>(i);
    }
    const DataSet before = ad;
    runToOverview(w);
    EXPECT_EQ(w.app.activeSet, 1);
    EXPECT_FLOAT_EQ(w.app.current().axis.xMax, 500);
    EXPECT_FLOAT_EQ(w.app.base().axis.xMax, 50);
    EXPECT_EQ(w.app.current().yValues, before.yValues);
    EXPECT_EQ(w.app.answerText, "t =    6.93");
}

TEST(KineticsAutomatic, NoPairsOrTooFew) {
    EvalWorld w;
    w.keys(" ");
    kineticsAutomatic(w.ui);
    w.pairs({{0, 1}, {1, 0.5f}, {2, 0.25f}, {3, 0.125f}});
    w.keys(" ");
    kineticsAutomatic(w.ui);
    EXPECT_EQ(w.machine.soundLog().size(), 2u);
    EXPECT_EQ(w.litPixels(), 0);
    EXPECT_TRUE(w.backend.scriptUsedUp());
}

}  // namespace
}  // namespace veltrix
