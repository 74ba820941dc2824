#include "eval/sorting.h"

#include <gtest/gtest.h>

#include <random>

#include "core/cp437.h"
#include "graph/graph_fixture.h"
#include "pair_vectors.h"

namespace veltrix {
namespace {

using testing::GraphWorld;
using testing::pairVectors::setPairs;
using testing::pairVectors::xOf;
using testing::pairVectors::yOf;

TEST(ShellSort, StartGapIsTwoToTheKMinusOne) {
    const std::pair<int, int> cases[] = {{1, 0},  {2, 1},    {5, 1},    {13, 3},   {14, 7},
                                         {20, 7}, {100, 15}, {102, 15}, {103, 31}, {300, 63}};
    for (const auto& [n, gap] : cases) {
        EXPECT_EQ(shellStartGap(n), gap) << n;
    }
}

TEST(ShellSort, MovesPairsWholeAndKeepsEqualXInOrder) {
    DataSet set;
    std::vector<float> x, y;
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        x.push_back(static_cast<float>(random() % 50));
        y.push_back(static_cast<float>(i));
    }
    setPairs(set, x, y);
    sortPairsByX(set);
    const auto sx = xOf(set);
    const auto sy = yOf(set);
    ASSERT_TRUE(std::is_sorted(sx.begin(), sx.end()));
    std::vector<bool> seen(300, false);
    for (std::size_t i = 0; i < sx.size(); ++i) {
        const auto from = static_cast<std::size_t>(sy[i]);
        EXPECT_EQ(x[from], sx[i]);  // the y value travelled with its x
        seen[from] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 300);
}

TEST(ShellSort, SortedDataStayAsTheyAre) {
    DataSet set;
    setPairs(set, {1, 2, 2, 3, 4, 4, 4, 9}, {8, 7, 6, 5, 4, 3, 2, 1});
    sortPairsByX(set);
    EXPECT_EQ(yOf(set), (std::vector<float>{8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST(Equidistance, StepsWithinATenThousandthOfTheFirst) {
    struct Case {
        std::vector<float> x;
        bool equidistant;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, true},
        {{0.25f, 0.5f, 0.75f, 1.0f, 1.25f}, true},
        {{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}, true},  // decimals as typed
        {{9.0f, 9.1f, 9.2f, 9.3f, 9.4f, 9.5f}, true},
        {{3, 3, 3, 3, 3}, false},  // no step at all
        {{0, 0.5f, 1, 1.1f, 1.2f}, false},
        {{0, 1, 2, 3.001f, 4}, false},
        {{0, 1, 2, 3.00005f, 4}, true},
        {{5, 6}, true},
    };
    for (const Case& c : cases) {
        DataSet set;
        setPairs(set, c.x, std::vector<float>(c.x.size(), 0));
        EXPECT_EQ(xEquidistant(set), c.equidistant) << c.x[1];
    }
}

struct SortWorld : GraphWorld {
    SortWorld() { app.messageLines[2].clear(); }
    std::string rowText(int row) { return cp437ToUtf8(machine.screen().rowText(row)); }
};

TEST(SortByX, MenuModeSortsAndAlwaysReports) {
    SortWorld w;
    setPairs(w.app.base(), {3, 1, 2, 5, 4}, {30, 10, 20, 50, 40});
    w.backend.addKeys(" ");
    EXPECT_EQ(sortByX(w.ui, sortMode::Menu), sortResult::Equidistant);
    EXPECT_EQ(yOf(w.app.base()), (std::vector<float>{10, 20, 30, 40, 50}));
    EXPECT_EQ(cp437ToUtf8(w.app.messageLines[2]), " Daten für Spline geeignet, da äquidistant!  ");
    EXPECT_TRUE(w.backend.scriptUsedUp());
}

TEST(SortByX, SilentModeReportsOnlyUnequalSteps) {
    SortWorld w;
    setPairs(w.app.base(), {0.4f, 0.1f, 0.3f, 0.2f, 0.5f}, {4, 1, 3, 2, 5});
    EXPECT_EQ(sortByX(w.ui, sortMode::Silent), sortResult::Equidistant);
    EXPECT_TRUE(w.app.messageLines[2].empty());

    setPairs(w.app.base(), {0, 2, 1, 5, 3}, {0, 2, 1, 5, 3});
    w.backend.addKeys(" ");
    EXPECT_EQ(sortByX(w.ui, sortMode::Silent), sortResult::NotEquidistant);
    EXPECT_EQ(cp437ToUtf8(w.app.messageLines[2]),
              " Daten für Spline ungeeignet, da nicht äquidistant! ");
    EXPECT_EQ(xOf(w.app.base()), (std::vector<float>{0, 1, 2, 3, 5}));
    EXPECT_TRUE(w.backend.scriptUsedUp());
}

// The guard looks at the base data set whichever set is active.
TEST(SortByX, TooFewPairsAreCountedInTheBaseDataSet) {
    SortWorld w;
    std::vector<float> many;
    for (int i = 200; i > 0; --i) {
        many.push_back(static_cast<float>(i));
    }
    setPairs(w.app.base(), {4, 3, 2, 1}, {4, 3, 2, 1});
    setPairs(w.app.current(), many, many);
    w.app.activeSet = 2;
    w.backend.addKeys(" ");
    EXPECT_EQ(sortByX(w.ui, sortMode::Silent), sortMode::Silent);
    EXPECT_EQ(w.app.current().xValues[1], 200);
    EXPECT_EQ(w.app.base().xValues[1], 4);
    EXPECT_EQ(w.machine.soundLog().front().frequencyHz, 60);

    setPairs(w.app.base(), {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, std::vector<float>(10, 0));
    setPairs(w.app.current(), {3, 1, 2}, {3, 1, 2});
    w.backend.addKeys(" ");
    EXPECT_EQ(sortByX(w.ui, sortMode::Menu), sortResult::Equidistant);
    EXPECT_EQ(xOf(w.app.current()), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(w.app.base().xValues[1], 9);
}

}  // namespace
}  // namespace veltrix
