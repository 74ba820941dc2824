// The trapezoid area between two pairs.
#include <gtest/gtest.h>

#include <limits>

#include "core/text_helpers.h"
#include "error_number.h"
#include "eval/integral_result.h"

namespace veltrix {
namespace {

DataSet setOf(std::initializer_list<std::pair<float, float>> pairs) {
    DataSet set;
    int i = 0;
    for (const auto& [x, y] : pairs) {
        ++i;
        set.xValues[static_cast<std::size_t>(i)] = x;
        set.yValues[static_cast<std::size_t>(i)] = y;
    }
    set.pairCount = static_cast<std::int16_t>(i);
    return set;
}

TEST(TrapezoidIntegral, AreasWorkedOutByHand) {
    // y = x^2 at 0, 1, 2, 3: trapezoids 0.5, 2.5, 6.5.
    const DataSet parabola = setOf({{0, 0}, {1, 1}, {2, 4}, {3, 9}});
    EXPECT_FLOAT_EQ(trapezoidIntegral(parabola, 1, 4), 9.5f);
    EXPECT_FLOAT_EQ(trapezoidIntegral(parabola, 2, 3), 2.5f);
    EXPECT_FLOAT_EQ(trapezoidIntegral(parabola, 3, 3), 0);
    // Unequal steps and a part below the axis: 0.5 * (2 - 1) + 2 * (-1 + -3) / 2.
    const DataSet mixed = setOf({{1, 2}, {1.5f, -1}, {3.5f, -3}});
    EXPECT_FLOAT_EQ(trapezoidIntegral(mixed, 1, 3), 0.25f - 4.0f);
}

TEST(TrapezoidIntegral, BeyondTheRangeOverflows) {
    const float big = std::numeric_limits<float>::max();
    const DataSet huge = setOf({{-big, big}, {big, big}});
    EXPECT_EQ(errorOf([&] { trapezoidIntegral(huge, 1, 2); }), 6);
}

TEST(IntegralPrintout, UnitsWithoutPaddingAndTheLines) {
    DataSet set;
    set.labels[XUnit] = padLabel(" s");
    set.labels[YUnit] = padLabel("mS");
    EXPECT_EQ(integralUnits(set), "mS* s");
    const auto lines = printedIntegral(set, 12.5f);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "  I n t e g r a t i o n ");
    EXPECT_EQ(lines[2], "Integral     =  12.5000            mS* s");
    EXPECT_EQ(lines[3], "");
}

}  // namespace
}  // namespace veltrix
