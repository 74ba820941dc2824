// The line methods by keys: zones marked with the value cursor, the lines, the point with
// its cross-hair and printout, Esc, a one-pair zone, parallel lines and the pair guard.
#include "eval/line_method.h"

#include <gtest/gtest.h>

#include "core/cp437.h"
#include "error_number.h"
#include "eval_world.h"
#include "graph/graph_text_reader.h"

namespace veltrix {
namespace {

using testing::EvalWorld;

// Plateaus at 2 (x = 1..5) and 12 (x = 8..12) with y = 4x - 19 between: the middle line
// meets them at 5.25 and 7.75, so the inflection point is (6.5, 7).
void titrationLike(EvalWorld& w) {
    w.pairs({{1, 2},
             {2, 2},
             {3, 2},
             {4, 2},
             {5, 2},
             {6, 5},
             {7, 9},
             {8, 12},
             {9, 12},
             {10, 12},
             {11, 12},
             {12, 12}});
    testing::setAxis(w.app, 0, 14, 0, 14);
    w.app.active().labels[XName] = "Volumen     ";
    w.app.active().labels[XUnit] = "ml          ";
    w.app.active().labels[YName] = "pH-Wert     ";
}

// Zones 1..5, 6..7 and 8..12; each boundary starts on the one before (the first on pair 2).
void markThreeZones(EvalWorld& w) {
    w.keys(" ");  // the explanation
    w.left();
    w.keys("\r");
    w.right(4);
    w.keys("\r");
    w.right();
    w.keys("\r");
    w.right();
    w.keys("\r");
    w.right();
    w.keys("\r");
    w.right(4);
    w.keys("\r");
}

TEST(LineMethod, ThreeLinesGiveTheInflectionPointOnTheGraphAndOnPaper) {
    EvalWorld w;
    titrationLike(w);
    w.printerFile();
    markThreeZones(w);
    w.keys(" ");  // the key on the graph
    testing::addExtendedKey(w.backend, testing::UpKey);
    w.keys("\r\r");  // print, then "Zurück"
    lineMethod(w.ui, 3);

    EXPECT_TRUE(w.backend.scriptUsedUp());
    const std::string m(13, ' ');
    EXPECT_EQ(w.printed(), " \b\r\n" + m + "Koordinaten des   Wendepunktes:\r\n" + m +
                               "Volumen         pH-Wert     \r\n" + m +
                               "    6.500       7.000\r\n");
    // The dotted cross-hair through logical (342, 95) (x = 6.5 / 1.4 * 50 + 110, y = 170 -
    // 7 / 1.4 * 15), from logical x 12 as no coordinate system was drawn through the menu.
    EXPECT_GT(w.litInColumn(342, 35, 300), 100);
    EXPECT_GT(w.litInRow(165, 12, 340), 100);
    EXPECT_EQ(w.litInRow(165, 0, 11), 0);
    // The mark under the first boundary, pair 1 at x = 1 (logical 146).
    EXPECT_TRUE(w.lit(146, 145));
    restorePage(w.ui);
    EXPECT_EQ(testing::readGraphText(w.machine.graphics(), 0, 24 * 14, 66),
              "Wendepunktkoordinaten: Volumen      =  6.5  ml            -  pH= 7");
    EXPECT_EQ(testing::readGraphText(w.machine.graphics(), 7 * 8, 14, 14), "- Auswertung -");
}

TEST(LineMethod, EscWhileMarkingKeepsThePageAsItWas) {
    EvalWorld w;
    titrationLike(w);
    w.keys(" ");
    w.left();
    w.keys("\r\x1b");
    lineMethod(w.ui, 3);
    EXPECT_EQ(w.litPixels(), 0);
    EXPECT_FALSE(w.machine.graphicsShown());
    EXPECT_TRUE(w.backend.scriptUsedUp());
}

TEST(LineMethod, AZoneOfOnePairStopsWithAMessage) {
    EvalWorld w;
    titrationLike(w);
    w.keys(" \r\r");  // both boundaries of the line on pair 2
    w.keys(" ");      // the message
    lineMethod(w.ui, 1);
    EXPECT_EQ(w.litPixels(), 0);
    EXPECT_TRUE(w.backend.scriptUsedUp());
}

TEST(LineMethod, OneLineShowsItsRegression) {
    EvalWorld w;
    titrationLike(w);
    w.keys(" ");
    w.right(4);
    w.keys("\r");  // pair 6
    w.right();
    w.keys("\r");  // pair 7: y = 4x - 19 through both
    testing::addExtendedKey(w.backend, testing::UpKey);
    w.keys("\r");  // printed, so the window stays
    lineMethod(w.ui, 1);
    EXPECT_EQ(w.text(7, 6, 22), "Steigung    =   4.0000");
    EXPECT_EQ(w.text(10, 6, 22), "y-Abschnitt = -19.0000");
    EXPECT_EQ(w.text(13, 6, 22), "Korrelation =   1.0000");
    EXPECT_TRUE(w.backend.scriptUsedUp());
}

TEST(LineMethod, ParallelLinesAreADivisionByZero) {
    EvalWorld w;
    w.pairs({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}});
    testing::setAxis(w.app, 0, 10, 0, 10);
    w.keys(" ");
    w.left();
    w.keys("\r");
    w.right(2);
    w.keys("\r");
    w.right();
    w.keys("\r");
    w.right(2);
    w.keys("\r");
    EXPECT_EQ(errorOf([&] { lineMethod(w.ui, 2); }), 11);
}

TEST(LineMethod, FourPairsAreTooFew) {
    EvalWorld w;
    w.pairs({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    w.keys(" ");
    lineMethod(w.ui, 3);
    EXPECT_EQ(w.machine.soundLog().front().frequencyHz, 60);
    EXPECT_TRUE(w.backend.scriptUsedUp());
}

}  // namespace
}  // namespace veltrix
