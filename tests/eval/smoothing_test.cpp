#include "eval/smoothing.h"

#include <gtest/gtest.h>

#include "core/cp437.h"
#include "graph/graph_fixture.h"
#include "pair_vectors.h"

namespace veltrix {
namespace {

using testing::GraphWorld;
using testing::pairVectors::setPairs;
using testing::pairVectors::xOf;
using testing::pairVectors::yOf;

std::vector<float> smoothed(const std::vector<float>& y) {
    AppState app;
    std::vector<float> x(y.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = static_cast<float>(i) * 0.5f;
    }
    setPairs(app.base(), x, y);
    smoothBaseValues(app);
    EXPECT_EQ(xOf(app.base()), x);
    return yOf(app.base());
}

TEST(Smoothing, WeightsOneThreeSevenThreeOneAndOneThreeOneAtTheEnds) {
    struct Case {
        std::vector<float> y, expected;
    };
    const Case cases[] = {
        // A straight series stays: (3(i-1) + (i-2) + 7i + 3(i+1) + (i+2)) / 15 = i.
        {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
        // One outlier of 15 becomes 1, 3, 7, 3, 1.
        {{0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 3, 7, 3, 1, 0, 0, 0}},
        // Next to the ends (3 y(2) + y(1) + y(3)) / 5; the end pairs never change.
        {{10, 0, 5, 0, 0, 0, 20}, {10, 3, 3, 1, 5.0f / 3, 4, 20}},
        // The fewest pairs: the middle value alone gets the five weights.
        {{5, 0, 15, 0, 5}, {5, 4, 23.0f / 3, 4, 5}},
    };
    for (const Case& c : cases) {
        const std::vector<float> got = smoothed(c.y);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i], c.expected[i], 1e-6) << "pair " << i + 1;
        }
    }
}

// The dialog's answers: only lower-case j and n, Esc, and Enter on the selected button,
// which Left/Right (or "K"/"M", the same codes) move round the three buttons.
TEST(Smoothing, ButtonsAndLettersDecide) {
    struct Case {
        const char* keys;
        bool smooths;
    };
    const Case cases[] = {
        {"j", true},    {"n", false},      {"\x1b", false}, {"\r", true},
        {"M\r", false}, {"K\r", false},    {"MMM\r", true}, {"MK\r", true},
        {"J\r", true},  {"JN\x1b", false}, {"KK\r", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        GraphWorld w;
        w.app.activeSet = 2;
        setPairs(w.app.base(), {1, 2, 3, 4, 5, 6}, {0, 0, 15, 0, 0, 0});
        w.backend.addKeys(c.keys);
        if (c.smooths) {
            w.backend.addKeys(" ");  // the closing message
        }
        smoothValues(w.ui);
        EXPECT_EQ(w.app.activeSet, 1);
        EXPECT_EQ(w.app.base().yValues[3] != 15, c.smooths);
        EXPECT_TRUE(w.backend.scriptUsedUp());
    }
}

TEST(Smoothing, DialogShowsTheWeightsAndTheSelectedButton) {
    GraphWorld w;
    w.app.currentMenuSlot = 5;
    w.app.colourTable[5] = 1;
    setPairs(w.app.base(), {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5});
    w.backend.addKeys("M");  // the second button, then the script ends at the next key
    EXPECT_THROW(smoothValues(w.ui), ScriptEnded);
    const TextScreen& s = w.machine.screen();
    EXPECT_EQ(cp437ToUtf8(s.rowText(6, 23, 22)), "     Glätten der Werte");
    EXPECT_EQ(s.rowText(12, 7, 32), "                   1  3  7  3  1");
    EXPECT_EQ(cp437ToUtf8(s.rowText(19, 7, 17)), "Wirklich Glätten?");
    EXPECT_EQ(cp437ToUtf8(s.rowText(20, 28, 31)), "╧═════════╧═════════╧═════════╧");
    EXPECT_EQ(s.rowText(19, 39, 9), "  [ n ]  ");
    EXPECT_EQ(s.attrAt(19, 39), 0x10);  // black on the window colour
    EXPECT_EQ(s.attrAt(19, 29), 0x01);  // the window colour on black
    EXPECT_EQ(w.app.base().yValues[2], 2);
}

TEST(Smoothing, TooFewPairsInTheBaseDataSet) {
    GraphWorld w;
    setPairs(w.app.base(), {1, 2, 3, 4}, {0, 9, 0, 0});
    setPairs(w.app.current(), {1, 2, 3, 4, 5, 6}, {0, 9, 0, 0, 0, 0});
    w.app.activeSet = 2;
    w.backend.addKeys(" ");
    smoothValues(w.ui);
    EXPECT_EQ(w.app.activeSet, 1);
    EXPECT_EQ(w.app.base().yValues[2], 9);
    EXPECT_EQ(w.app.current().yValues[2], 9);
    EXPECT_EQ(w.machine.soundLog().front().frequencyHz, 60);
}

}  // namespace
}  // namespace veltrix
