/*
 * Checks three ways to turn a double into a 16-bit integer: rounding halves to even, rounding
 * down, and cutting toward zero. One table runs the same values through the three functions, and a
 * second test probes the limits of each, where a ProgramError is due. The unlimited roundHalfEven
 * is tested last.
 */
#include "core/real_conversions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/program_error.h"

namespace veltrix {
namespace {

struct ConversionCase {
    double value;
    int rounded;
    int integerPart;
    int truncated;
};

// Negative halves separate the three: -2.5 rounds to the even -2, its integer part is -3, and
// truncation gives -2.
TEST(RealConversions, ThreeWaysToAnInteger) {
    const ConversionCase cases[] = {
        {2.5, 2, 2, 2},
        {3.5, 4, 3, 3},
        {-2.5, -2, -3, -2},
        {-3.5, -4, -4, -3},
        {2.4, 2, 2, 2},
        {2.6, 3, 2, 2},
        {-0.4, 0, -1, 0},
        {-1.7, -2, -2, -1},
        {0.0, 0, 0, 0},
        {7.0, 7, 7, 7},
        {32767.4, 32767, 32767, 32767},
        {-32768.0, -32768, -32768, -32768},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundToInt16(c.value), c.rounded) << c.value;
        EXPECT_EQ(integerPart16(c.value), c.integerPart) << c.value;
        EXPECT_EQ(truncate16(c.value), c.truncated) << c.value;
    }
}

// The limit applies to the result, not the input. 32767.5 would round to the even 32768 and fails,
// while 32767.4 passes.
TEST(RealConversions, OutsideSixteenBitsIsAnOverflow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double v : {32767.5, 40000.0, -32768.6, 1e300, nan}) {
        EXPECT_THROW((void)roundToInt16(v), ProgramError) << v;
    }
    for (const double v : {32768.0, -32768.1, nan}) {
        EXPECT_THROW((void)integerPart16(v), ProgramError) << v;
    }
    for (const double v : {32768.0, -32769.0, nan}) {
        EXPECT_THROW((void)truncate16(v), ProgramError) << v;
    }
    // Just inside: the integer part and truncation keep these.
    EXPECT_EQ(truncate16(-32768.9), -32768);
    EXPECT_EQ(integerPart16(32767.9), 32767);
    try {
        (void)roundToInt16(1e6);
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.number(), errors::Overflow);
    }
}

TEST(RealConversions, HalfEvenWithoutLimit) {
    EXPECT_EQ(roundHalfEven(100000.5), 100000.0);
    EXPECT_EQ(roundHalfEven(100001.5), 100002.0);
    EXPECT_EQ(roundHalfEven(-0.5), 0.0);
    // This is 2^52 + 1, where doubles have no fraction left. Adding 0.5 and rounding down would
    // give the next even number instead.
    EXPECT_EQ(roundHalfEven(4503599627370497.0), 4503599627370497.0);
    EXPECT_EQ(roundHalfEven(1e20), 1e20);
}

}  // namespace
}  // namespace veltrix
