// Intersections, the inflection point of three lines and the half-up rounding to two
// decimals.
#include "eval/line_method_geometry.h"

#include <gtest/gtest.h>

#include "error_number.h"

namespace veltrix {
namespace {

StraightLine line(float slope, float intercept) {
    StraightLine l;
    l.slope = slope;
    l.intercept = intercept;
    return l;
}

TEST(RoundHalfUp2, HalvesGoUpEvenBelowZero) {
    const std::pair<float, float> cases[] = {
        {2.125f, 2.13f}, {-2.125f, -2.12f}, {9.994f, 9.99f},        {9.995f, 10.0f},
        {0.0f, 0.0f},    {-0.004f, 0.0f},   {1234.5678f, 1234.57f},
    };
    for (const auto& [value, rounded] : cases) {
        EXPECT_FLOAT_EQ(roundHalfUp2(value), rounded) << value;
    }
}

TEST(LineMethodResult, TwoLinesGiveTheirIntersection) {
    // y = x and y = -x + 4 cross at (2, 2).
    const ResultPoint p = lineMethodResult({line(1, 0), line(-1, 4), {}}, 2);
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_FLOAT_EQ(p.y, 2);
}

TEST(LineMethodResult, ThreeLinesMeanTheIntersectionsAndThePlateaus) {
    // Plateaus at 2 and 12, a steep middle line 10x - 95 crossing them at 9.7 and 10.7:
    // x = 10.2, y = (2 + 12) / 2.
    const ResultPoint p = lineMethodResult({line(0, 2), line(10, -95), line(0, 12)}, 3);
    EXPECT_FLOAT_EQ(p.x, 10.2f);
    EXPECT_FLOAT_EQ(p.y, 7);
}

TEST(LineMethodResult, YIsTheMeanOfFirstAndLastLineAtTheRoundedX) {
    // Intersections at 1 and 2 -> x = 1.5; first line 1.5 + 2 = 3.5, last 0.75 + 5 = 5.75,
    // mean 4.625 rounded up.
    const ResultPoint p = lineMethodResult({line(1, 2), line(3, 0), line(0.5f, 5)}, 3);
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, 4.63f);
}

TEST(LineMethodResult, ParallelLinesAreADivisionByZero) {
    EXPECT_EQ(errorOf([] { intersectionX(line(2, 1), line(2, 5)); }), 11);
    EXPECT_EQ(errorOf([] { lineMethodResult({line(0, 1), line(3, 0), line(3, 7)}, 3); }), 11);
}

TEST(LineMethodResult, NearlyParallelLinesBeyondTheRangeOverflow) {
    EXPECT_EQ(errorOf([] {
                  lineMethodResult({line(1, 3e38f), line(1.0000001f, -3e38f), {}}, 2);
              }),
              6);
}

}  // namespace
}  // namespace veltrix
