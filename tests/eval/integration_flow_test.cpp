// "Integration " by keys: the two boundaries, the result window with the units and the
// printout, and Esc.
#include <gtest/gtest.h>

#include "core/text_helpers.h"
#include "eval/integration.h"
#include "eval_world.h"

namespace veltrix {
namespace {

using testing::EvalWorld;

// y = x^2 at x = 0..4: the trapezoids over pairs 1..5 add up to 0.5 + 2.5 + 6.5 + 12.5.
void parabola(EvalWorld& w) {
    w.pairs({{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}});
    testing::setAxis(w.app, 0, 5, 0, 20);
    w.app.active().labels[XUnit] = padLabel("s");
    w.app.active().labels[YUnit] = padLabel("mS");
}

TEST(Integration, AreaBetweenTheMarkedPairsShownAndPrinted) {
    EvalWorld w;
    parabola(w);
    w.printerFile();
    w.left();
    w.keys("\r");  // pair 1
    w.right(4);
    w.keys("\r");  // pair 5
    testing::addExtendedKey(w.backend, testing::UpKey);
    w.keys("\r");
    integrateMarkedRange(w.ui);

    EXPECT_EQ(w.text(5, 7, 26), " Ergebnis der Integration ");
    EXPECT_EQ(w.text(7, 6, 23), "Integral     =  22.0000");
    EXPECT_EQ(w.text(8, 20, 5), "mS*s ");
    EXPECT_EQ(w.printed(),
              "\r\n  I n t e g r a t i o n \r\nIntegral     =  22.0000            mS*s\r\n\r\n");
    // The marks stay on the page: pair 1 at logical x 110, pair 5 at 110 + 4 / 0.5 * 50.
    EXPECT_TRUE(w.lit(110, 150));
    EXPECT_TRUE(w.lit(510, 150));
    EXPECT_TRUE(w.backend.scriptUsedUp());
}

TEST(Integration, EscLeavesThePageAlone) {
    EvalWorld w;
    parabola(w);
    w.keys("\r\x1b");
    integrateMarkedRange(w.ui);
    EXPECT_EQ(w.litPixels(), 0);
    EXPECT_TRUE(w.backend.scriptUsedUp());
}

TEST(Integration, OnePairIsTooFew) {
    EvalWorld w;
    w.pairs({{1, 1}});
    w.keys(" ");
    integrateMarkedRange(w.ui);
    EXPECT_EQ(w.machine.soundLog().front().frequencyHz, 60);
    EXPECT_TRUE(w.backend.scriptUsedUp());
}

}  // namespace
}  // namespace veltrix
