#include "eval/single_beam_reference.h"

#include <gtest/gtest.h>

#include <vector>

#include "error_number.h"

namespace veltrix {
namespace {

void setY(DataSet& set, const std::vector<float>& ys) {
    set.pairCount = static_cast<std::int16_t>(ys.size());
    for (std::size_t i = 0; i < ys.size(); ++i) {
        set.xValues[i + 1] = 400.0f + 5.0f * static_cast<float>(i);
        set.yValues[i + 1] = ys[i];
    }
}

std::vector<float> yOf(const DataSet& set) {
    return {set.yValues.begin() + 1, set.yValues.begin() + 1 + set.pairCount};
}

TEST(SpectrumReference, SampleOverBlankInPercent) {
    AppState app;
    setY(app.sets[1], {0.5f, 0.25f, 0.8f});
    setY(app.sets[2], {0.5f, 0.25f, 0.8f});
    EXPECT_EQ(referenceSpectrum(app), 0);
    EXPECT_EQ(yOf(app.sets[2]), (std::vector<float>{100, 100, 100}));

    setY(app.sets[2], {0.1f, 0.3f, 0.2f});
    referenceSpectrum(app);
    // Divided first, then multiplied, in single precision.
    EXPECT_EQ(app.sets[2].yValues[1], 0.1f / 0.5f * 100.0f);
    EXPECT_EQ(app.sets[2].yValues[2], 0.3f / 0.25f * 100.0f);
    EXPECT_EQ(app.sets[2].xValues[3], 410.0f);
}

TEST(SpectrumReference, ZeroOrMissingBlankLeavesThePair) {
    AppState app;
    setY(app.sets[1], {2.0f, 0.0f});
    setY(app.sets[2], {1.0f, 3.0f, 4.0f});
    EXPECT_EQ(referenceSpectrum(app), 2);
    EXPECT_EQ(yOf(app.sets[2]), (std::vector<float>{50, 3, 4}));
}

TEST(SpectrumReference, EmptySampleChangesNothing) {
    AppState app;
    setY(app.sets[1], {2.0f});
    app.sets[2].yValues[1] = 7.0f;
    EXPECT_EQ(referenceSpectrum(app), 0);
    EXPECT_EQ(app.sets[2].yValues[1], 7.0f);
}

TEST(SpectrumReference, OverflowIsErrorSixWithADUnchanged) {
    AppState app;
    setY(app.sets[1], {2.0f, 1E-37f});
    setY(app.sets[2], {1.0f, 1E10f});
    EXPECT_EQ(errorOf([&] { referenceSpectrum(app); }), 6);
    EXPECT_EQ(yOf(app.sets[2]), (std::vector<float>{1.0f, 1E10f}));
}

}  // namespace
}  // namespace veltrix
