// The reaction order: exact series of order 0, 1 and 2, the strict choice with its ties,
// guard values for concentrations of 0, and the half-life with and without a value.
#include "eval/kinetics_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "error_number.h"

namespace veltrix {
namespace {

// t = 0, 5, ..., 50 in the base data set, c from the function.
void series(AppState& app, const std::function<float(float)>& c, int pairs = 11) {
    DataSet& base = app.base();
    base.pairCount = static_cast<std::int16_t>(pairs);
    for (int i = 1; i <= pairs; ++i) {
        const float t = 5.0f * static_cast<float>(i - 1);
        base.xValues[static_cast<std::size_t>(i)] = t;
        base.yValues[static_cast<std::size_t>(i)] = c(t);
    }
}

TEST(KineticsFit, FirstOrderDecayChoosesOrderOne) {
    AppState app;
    series(app, [](float t) { return 10.0f * std::exp(-0.1f * t); });
    const KineticsFit fit = fitKinetics(app);
    EXPECT_EQ(fit.order, 2);
    EXPECT_NEAR(fit.k[1], -0.1f, 1e-6);
    EXPECT_NEAR(fit.initial, 10, 1e-4);
    EXPECT_LT(fit.errorSum[1], 1e-8);
    ASSERT_TRUE(fit.halfLifeDefined);
    EXPECT_NEAR(fit.halfLife, 6.931472f, 1e-4);  // ln 2 / 0.1
    EXPECT_EQ(halfLifeText(fit), "t =    6.93");
}

TEST(KineticsFit, LinearDecreaseChoosesOrderZero) {
    AppState app;
    series(app, [](float t) { return 10.0f - 0.1f * t; });
    const KineticsFit fit = fitKinetics(app);
    EXPECT_EQ(fit.order, 1);
    EXPECT_NEAR(fit.k[0], -0.1f, 1e-6);
    EXPECT_NEAR(fit.initial, 10, 1e-5);
    EXPECT_NEAR(fit.halfLife, 50, 1e-3);  // 10 / (2 * 0.1)
    EXPECT_EQ(halfLifeText(fit), "t =   50.00");
}

TEST(KineticsFit, SecondOrderSeriesChoosesOrderTwo) {
    AppState app;
    // 1/c = 1/4 + 0.02 t: c0 = 4, k2 = 0.02, t½ = 1 / (k2 c0) = 12.5.
    series(app, [](float t) { return 1.0f / (0.25f + 0.02f * t); });
    const KineticsFit fit = fitKinetics(app);
    EXPECT_EQ(fit.order, 3);
    EXPECT_NEAR(fit.k[2], 0.02f, 1e-6);
    EXPECT_NEAR(fit.initial, 4, 1e-4);
    EXPECT_NEAR(fit.halfLife, 12.5f, 1e-3);
}

TEST(KineticsFit, ConcentrationsOfZeroTakeTheGuardValues) {
    AppState app;
    series(app, [](float t) { return 10.0f - 0.2f * t; });  // reaches 0 at t = 50
    app.base().yValues[5] = -1;
    const KineticsFit fit = fitKinetics(app);
    EXPECT_TRUE(std::isfinite(fit.k[1]));
    EXPECT_TRUE(std::isfinite(fit.k[2]));
    EXPECT_GT(fit.errorSum[1], fit.errorSum[0]);
    EXPECT_GT(fit.errorSum[2], fit.errorSum[0]);
    // The measured values themselves are left alone.
    EXPECT_EQ(app.base().yValues[11], 0);
    EXPECT_EQ(app.base().yValues[5], -1);
}

TEST(KineticsFit, ConstantSeriesHasNoHalfLife) {
    AppState app;
    series(app, [](float) { return 0.7f; });
    const KineticsFit fit = fitKinetics(app);
    EXPECT_FALSE(fit.halfLifeDefined);
    EXPECT_EQ(halfLifeText(fit), "t =    -    ");
}

TEST(KineticsFit, FitsTheBaseDataSetAndLeavesTheOtherAlone) {
    AppState app;
    series(app, [](float t) { return 10.0f - 0.1f * t; });
    app.activeSet = 2;
    app.current().pairCount = 3;
    app.current().yValues[1] = 42;
    EXPECT_EQ(fitKinetics(app).order, 1);
    EXPECT_EQ(app.current().yValues[1], 42);
    EXPECT_EQ(app.current().pairCount, 3);
}

TEST(KineticsFit, AllTimesEqualIsADivisionByZero) {
    AppState app;
    series(app, [](float t) { return t; });
    for (int i = 1; i <= 11; ++i) {
        app.base().xValues[static_cast<std::size_t>(i)] = 3;
    }
    EXPECT_EQ(errorOf([&] { fitKinetics(app); }), 11);
}

TEST(KineticsFit, ConcentrationsNearTheFloatLimitOverflow) {
    AppState app;
    series(app, [](float t) { return 3e38f - 1e36f * t; });
    EXPECT_EQ(errorOf([&] { fitKinetics(app); }), 6);
    EXPECT_EQ(app.base().yValues[1], 3e38f);
}

TEST(ChosenOrder, StrictComparisonsTiesFallToTheLaterOrder) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::array<float, 3> e;
        int order;
    };
    const Case cases[] = {
        {{1, 2, 3}, 1}, {{2, 1, 3}, 2}, {{3, 2, 1}, 3},     {{1, 1, 2}, 3},   {{2, 1, 1}, 3},
        {{1, 2, 1}, 3}, {{0, 0, 0}, 3}, {{1, inf, nan}, 1}, {{nan, 5, 7}, 2}, {{inf, inf, inf}, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chosenOrder(c.e), c.order) << c.e[0] << " " << c.e[1] << " " << c.e[2];
    }
}

}  // namespace
}  // namespace veltrix
