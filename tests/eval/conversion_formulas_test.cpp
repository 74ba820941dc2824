/*
 * Checks the conversions that fill data set 2, called AD in the test names, from data set 1.
 * fixedConversion transforms one coordinate by key and then applies a factor and an offset; the
 * slope functions turn neighbouring pairs into difference quotients; the exchange functions swap
 * coordinates or whole sets. Each test builds a fresh World, loads pairs, runs the conversion and
 * compares pairs, labels and the report code. Floors and equal x values are reported, while
 * overflow raises an error.
 */
#include "eval/conversion_formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/text_helpers.h"
#include "error_number.h"

namespace veltrix {
namespace {

using Pairs = std::vector<std::pair<float, float>>;

// Pairs are stored from index 1. Entries beyond the new count and the labels keep their contents,
// which some tests rely on.
void setPairs(DataSet& set, const Pairs& pairs) {
    set.pairCount = static_cast<std::int16_t>(pairs.size());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        set.xValues[i + 1] = pairs[i].first;
        set.yValues[i + 1] = pairs[i].second;
    }
}

Pairs pairsOf(const DataSet& set) {
    Pairs out;
    for (int i = 1; i <= set.pairCount; ++i) {
        out.emplace_back(set.xValues[i], set.yValues[i]);
    }
    return out;
}

// Fresh state with labels in set 1 only. The two leading blanks of the y name are deliberate: they
// show that label building counts them as characters.
struct World {
    World() {
        initialiseAppState(app, {1, 3, 1991});
        auto& l = app.sets[1].labels;
        l[XName] = padLabel("Zeit");
        l[XUnit] = padLabel("s");
        l[YName] = padLabel("  pH-Wert");
        l[YUnit] = padLabel("mol/l");
    }
    AppState app;
};

// The floor is 1E-30: a logarithm of zero or less becomes ln(1E-30) = -69.07755, and a reciprocal
// of zero becomes 1E30. For 1/v^2 the floor applies to the square, hence 1E30 again, with its own
// report code.
TEST(FixedConversion, FloorsAndReports) {
    struct Case {
        int key;
        float base;
        float expected;
        std::int16_t report;
    };
    // Each base value on x for keys 5..8 and on y for 1..4.
    const Case cases[] = {
        {2, 0.0f, -69.07755f, RaisedToLogFloor}, {2, -3.0f, -69.07755f, RaisedToLogFloor},
        {3, 0.0f, 1E30f, RaisedToLogFloor},      {4, 0.0f, 1E30f, RaisedToSquareFloor},
        {6, 0.0f, -69.07755f, RaisedToLogFloor}, {7, 4.0f, 0.25f, NothingToReport},
        {8, 0.0f, 1E30f, RaisedToSquareFloor},   {8, 2.0f, 0.25f, NothingToReport},
    };
    for (const Case& c : cases) {
        World w;
        // The same base goes into both coordinates, so one table serves the keys that convert y
        // and those that convert x.
        setPairs(w.app.sets[1], {{c.base, c.base}});
        std::int16_t report = NothingToReport;
        fixedConversion(w.app, c.key, 1.0f, 0.0f, report);
        const DataSet& ad = w.app.sets[2];
        const float got = c.key <= 4 ? ad.yValues[1] : ad.xValues[1];
        EXPECT_NEAR(got, c.expected, std::fabs(c.expected) * 1e-6f) << "key " << c.key;
        EXPECT_EQ(report, c.report) << "key " << c.key;
    }
}

TEST(FixedConversion, LogarithmOfExponentialsAndItsLabels) {
    World w;
    const float e = std::exp(1.0f);
    setPairs(w.app.sets[1], {{1, e}, {2, e * e}});
    std::int16_t report = NothingToReport;
    fixedConversion(w.app, 2, 1, 0, report);
    const Pairs got = pairsOf(w.app.sets[2]);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, 1.0f);
    EXPECT_NEAR(got[0].second, 1.0f, 1e-6f);
    EXPECT_NEAR(got[1].second, 2.0f, 1e-6f);
    EXPECT_EQ(report, NothingToReport);
    // The leading blanks of the name count among its first 8 characters.
    EXPECT_EQ(w.app.sets[2].labels[YName], "ln(  pH-Wer)");
    EXPECT_EQ(w.app.sets[2].labels[YUnit], "      -     ");
}

// Labels stay 12 characters wide: a 4-character prefix plus the first 8 of the source, or 1/ and
// ^2 around those 8, padding included. This is why ^2 stands apart from Zeit.
TEST(FixedConversion, ReciprocalLabels) {
    World w;
    setPairs(w.app.sets[1], {{2, 4}});
    std::int16_t report = NothingToReport;
    fixedConversion(w.app, 3, 1, 0, report);
    EXPECT_EQ(w.app.sets[2].labels[YName], "1 /   pH-Wer");
    EXPECT_EQ(w.app.sets[2].labels[YUnit], "1 / mol/l   ");
    fixedConversion(w.app, 8, 1, 0, report);
    EXPECT_EQ(w.app.sets[2].labels[XName], "1/Zeit    ^2");
    EXPECT_EQ(w.app.sets[2].labels[XUnit], "1/s       ^2");
}

// The second call must not refresh y from set 1, or the logarithms 3 and 5 would turn back into
// exponentials. Converting y and then x thus combines both in AD.
TEST(FixedConversion, ConversionOfXKeepsTheConvertedY) {
    World w;
    setPairs(w.app.sets[1], {{2, std::exp(3.0f)}, {4, std::exp(5.0f)}});
    std::int16_t report = NothingToReport;
    fixedConversion(w.app, 2, 1, 0, report);
    fixedConversion(w.app, 7, 1, 0, report);
    const Pairs got = pairsOf(w.app.sets[2]);
    EXPECT_FLOAT_EQ(got[0].first, 0.5f);
    EXPECT_FLOAT_EQ(got[1].first, 0.25f);
    EXPECT_NEAR(got[0].second, 3.0f, 1e-6f);
    EXPECT_NEAR(got[1].second, 5.0f, 1e-6f);
}

TEST(FixedConversion, LinearCopiesTheLabelsAndKeepsTheOtherCoordinate) {
    World w;
    // The x values differ from those of set 1, so the check shows that 7 and 8 survive a
    // conversion of y. The third pair shows that only the count shrinks.
    setPairs(w.app.sets[2], {{7, 0}, {8, 0}, {9, 9}});
    w.app.sets[2].labels[Title] = padLabel("Probe");
    setPairs(w.app.sets[1], {{1, 2.5f}, {2, -4}});
    std::int16_t report = NothingToReport;
    fixedConversion(w.app, 1, 1, 0, report);
    EXPECT_EQ(pairsOf(w.app.sets[2]), (Pairs{{7, 2.5f}, {8, -4}}));
    EXPECT_EQ(w.app.sets[2].labels[YName], w.app.sets[1].labels[YName]);
    EXPECT_EQ(w.app.sets[2].labels[XUnit], w.app.sets[1].labels[XUnit]);
    EXPECT_EQ(w.app.sets[2].labels[Title], padLabel("Probe"));
    EXPECT_EQ(w.app.sets[2].yValues[3], 9.0f);  // beyond the new count

    // Factor before offset: 2 * 1 - 1 = 1 and 2 * 2 - 1 = 3.
    fixedConversion(w.app, 5, 2, -1, report);
    EXPECT_EQ(pairsOf(w.app.sets[2]), (Pairs{{1, 2.5f}, {3, -4}}));
}

// Each neighbouring couple gives one pair, so n pairs give n - 1. The first is x = (1 + 4) / 2 =
// 2.5 and y = (4 - 1) / (2 - 1) = 3. The squared form squares the mean, 2.5^2 = 6.25; it does not
// average the squares, which would give 8.5.
TEST(SlopeConversion, DifferenceQuotientsAgainstMeanAndSquaredMean) {
    World w;
    setPairs(w.app.sets[1], {{1, 1}, {2, 4}, {3, 9}});
    std::int16_t report = NothingToReport;
    slopesByDifferences(w.app, report);
    EXPECT_EQ(pairsOf(w.app.sets[2]), (Pairs{{2.5f, 3}, {6.5f, 5}}));
    slopesAgainstSquaredY(w.app, report);
    EXPECT_EQ(pairsOf(w.app.sets[2]), (Pairs{{6.25f, 3}, {42.25f, 5}}));
    EXPECT_EQ(report, NothingToReport);
}

// With equal x the quotient has no divisor, so the slope slot keeps its earlier 77 while the mean
// (1 + 3) / 2 = 2 is still written. The next couple is computed as usual.
TEST(SlopeConversion, EqualNeighbourXKeepsTheOldSlope) {
    World w;
    setPairs(w.app.sets[2], {{0, 77}, {0, 88}});
    setPairs(w.app.sets[1], {{1, 1}, {1, 3}, {2, 5}});
    std::int16_t report = NothingToReport;
    slopesByDifferences(w.app, report);
    EXPECT_EQ(pairsOf(w.app.sets[2]), (Pairs{{2, 77}, {4, 2}}));
    EXPECT_EQ(report, EqualNeighbourX);
}

TEST(SlopeConversion, OnePairGivesNoPairs) {
    World w;
    setPairs(w.app.sets[1], {{1, 1}});
    std::int16_t report = NothingToReport;
    slopesByDifferences(w.app, report);
    EXPECT_EQ(w.app.sets[2].pairCount, 0);
    slopesAgainstSquaredY(w.app, report);
    EXPECT_EQ(w.app.sets[2].pairCount, 0);
    prepareParabolaSlopes(w.app);
    EXPECT_EQ(w.app.sets[2].pairCount, 0);
    EXPECT_EQ(report, NothingToReport);
}

// The y name of set 1 becomes the x name, and the slope label joins 6 characters of y, a slash and
// 5 of x. The squared form cuts the name to 8 characters to make room for its ^2 suffix.
TEST(SlopeConversion, Labels) {
    World w;
    setSlopeLabels(w.app, false);
    const auto& l = w.app.sets[2].labels;
    EXPECT_EQ(l[XName], "  pH-Wert   ");
    EXPECT_EQ(l[XUnit], "mol/l       ");
    EXPECT_EQ(l[YName], "  pH-W/Zeit ");
    EXPECT_EQ(l[YUnit], "mol/l /s    ");
    setSlopeLabels(w.app, true);
    EXPECT_EQ(l[XName], "  pH-Wer ^2 ");
}

TEST(Exchange, XAndYTwiceRestoresAD) {
    World w;
    setPairs(w.app.sets[2], {{1, 10}, {2, 20}});
    auto& l = w.app.sets[2].labels;
    l[XName] = padLabel("x");
    l[YName] = padLabel("y");
    l[XUnit] = padLabel("ux");
    l[YUnit] = padLabel("uy");
    exchangeXAndY(w.app);
    EXPECT_EQ(pairsOf(w.app.sets[2]), (Pairs{{10, 1}, {20, 2}}));
    EXPECT_EQ(l[XName], padLabel("y"));
    EXPECT_EQ(l[XUnit], padLabel("uy"));
    exchangeXAndY(w.app);
    EXPECT_EQ(pairsOf(w.app.sets[2]), (Pairs{{1, 10}, {2, 20}}));
    EXPECT_EQ(l[YName], padLabel("y"));
    EXPECT_EQ(l[YUnit], padLabel("uy"));
}

// Unequal counts show that the swap covers the longer set, not just the three pairs both have. The
// title is no part of the exchange and stays with set 2.
TEST(Exchange, DataSetsSwapPairsCountsAndNames) {
    World w;
    const Pairs five = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    const Pairs three = {{7, 7}, {8, 8}, {9, 9}};
    setPairs(w.app.sets[1], five);
    setPairs(w.app.sets[2], three);
    w.app.sets[2].labels[YName] = padLabel("Probe");
    w.app.sets[2].labels[Title] = padLabel("Titel AD");
    exchangeDataSets(w.app);
    EXPECT_EQ(pairsOf(w.app.sets[1]), three);
    EXPECT_EQ(pairsOf(w.app.sets[2]), five);
    EXPECT_EQ(w.app.sets[1].labels[YName], padLabel("Probe"));
    EXPECT_EQ(w.app.sets[2].labels[YName], padLabel("  pH-Wert"));
    EXPECT_EQ(w.app.sets[2].labels[Title], padLabel("Titel AD"));
}

TEST(Conversion, OverflowIsErrorSixWithADUnchanged) {
    const std::vector<std::pair<const char*, std::function<void(AppState&)>>> cases = {
        {"m * y",
         [](AppState& a) {
             std::int16_t r = 0;
             fixedConversion(a, 1, 1E30f, 0, r);
         }},
        {"m * x",
         [](AppState& a) {
             // -3E38 times 1 still fits a float; only the third pair, -6E38, leaves the range. A
             // conversion that stored results as it went would already have changed AD.
             std::int16_t r = 0;
             fixedConversion(a, 5, -3E38f, 0, r);
         }},
        {"slope",
         [](AppState& a) {
             std::int16_t r = 0;
             slopesByDifferences(a, r);
         }},
        {"squared mean",
         [](AppState& a) {
             std::int16_t r = 0;
             slopesAgainstSquaredY(a, r);
         }},
    };
    for (const auto& [name, conversion] : cases) {
        World w;
        // A steep step and a large mean: the slope or the square leaves the range.
        setPairs(w.app.sets[1], {{1, 1E20f}, {1.0000001f, 3E38f}, {2, 1E10f}});
        // A recognisable pair in AD: after the error both the count and the pair must be as
        // before, so results have to be checked before they are stored.
        setPairs(w.app.sets[2], {{5, 6}});
        EXPECT_EQ(errorOf([&] { conversion(w.app); }), 6) << name;
        EXPECT_EQ(pairsOf(w.app.sets[2]), (Pairs{{5, 6}})) << name;
    }
}

}  // namespace
}  // namespace veltrix
