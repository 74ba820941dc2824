// "Ausgleichsgerade ": the pair guard, the result window, and the dots over the graph
// that stay inside the plot rectangle.
#include "eval/regression_line.h"

#include <gtest/gtest.h>

#include "core/cp437.h"
#include "eval/regression_result.h"
#include "eval_world.h"

namespace veltrix {
namespace {

using testing::addExtendedKey;
using testing::EvalWorld;
using testing::UpKey;

TEST(RegressionLine, TwoPairsAreTooFew) {
    EvalWorld w;
    w.pairs({{1, 2}, {2, 3}});
    w.backend.addKeys(" ");
    drawRegressionLine(w.ui);
    ASSERT_FALSE(w.machine.soundLog().empty());
    EXPECT_EQ(w.machine.soundLog().front().frequencyHz, 60);
    EXPECT_EQ(w.litPixels(), 0);
    EXPECT_TRUE(w.backend.scriptUsedUp());
}

TEST(RegressionLine, ThreePairsGiveTheWindowAndTheDotsInsideThePlot) {
    EvalWorld w;
    // y = 5x: with y up to 14 only the dots up to x = 2.8 of the 100 lie inside.
    w.pairs({{0, 0}, {1, 5}, {2, 10}});
    testing::setAxis(w.app, 0, 10, 0, 14);
    w.app.active().pointStyle = 3;
    const auto lpt = w.dir / "lpt1.prn";
    w.machine.printerPort(1) =
        PrinterPort(PrinterDestination{PrinterDestination::Kind::File, lpt.string()});
    addExtendedKey(w.backend, UpKey);
    w.backend.addKeys("\r ");  // print, then the key on the graph
    drawRegressionLine(w.ui);

    // After the printout the window stays.
    EXPECT_EQ(w.text(7, 6, 22), "Steigung    =   5.0000");
    EXPECT_EQ(w.text(10, 6, 22), "y-Abschnitt =   0.0000");
    EXPECT_EQ(w.text(13, 6, 22), "Korrelation =   1.0000");
    w.machine.printerPort(1).flush();
    EXPECT_EQ(testing::readHostFile(lpt).substr(0, 34), "\r\n  R e g r e s s i o n \r\nSteigung");
    EXPECT_EQ(w.litPixels(), 28);
    EXPECT_TRUE(w.lit(115, 165));  // x = 0.1, y = 0.5: 170 - 0.5 / 1.4 * 15
    EXPECT_TRUE(w.lit(250, 20));   // x = 2.8, y = 14 on the top edge
    EXPECT_EQ(w.app.active().pointStyle, 3);
    EXPECT_TRUE(w.backend.scriptUsedUp());
}

TEST(RegressionResult, PrintedLines) {
    DataSet set;
    set.labels[XName] = "Volumen     ";
    set.labels[YName] = "  pH-Wert   ";
    StraightLine line;
    line.slope = 2;
    line.intercept = -1.5f;
    line.correlation = 0.99876f;
    const std::vector<std::string> expected = {
        "",
        "  R e g r e s s i o n ",
        "Steigung    =   2.0000              pH-Wert   /Volumen     ",
        "",
        "y-Abschnitt =  -1.5000              pH-Wert   ",
        "",
        "Korrelation =   0.9988",
        "",
    };
    EXPECT_EQ(printedRegressionLines(set, line), expected);
    line.correlationDefined = false;
    EXPECT_EQ(printedRegressionLines(set, line)[6], "Korrelation =        -");
}

}  // namespace
}  // namespace veltrix
