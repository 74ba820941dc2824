/*
 * Checks numberText, which writes a 16-bit integer, float or double as text, and numberValue,
 * which reads such text back as a double. Tables of value and exact text pin down digit count,
 * exponent letter and rounding. A loop then chains the two functions, and further tests expect a
 * ProgramError with the Overflow number where a value has no finite form.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/program_error.h"

namespace veltrix {
namespace {

// The first column belongs to the sign: a blank for zero and above, the minus itself below. -32768
// has no positive counterpart in 16 bits, so negating it in that type would fail.
TEST(NumberText, IntegersHaveBlankOrMinus) {
    EXPECT_EQ(numberText(std::int16_t{0}), " 0");
    EXPECT_EQ(numberText(std::int16_t{300}), " 300");
    EXPECT_EQ(numberText(std::int16_t{-32768}), "-32768");
}

struct FloatCase {
    float value;
    const char* text;
};

// Up to seven significant digits, with no zero before the point. The exponent form starts where
// seven places are not enough: 1e-7 still fits as .0000001, while 0.01234567 would need eight
// decimals and becomes 1.234567E-02.
TEST(NumberText, SinglePrecisionLayout) {
    const FloatCase cases[] = {
        {0.0f, " 0"},
        {-0.0f, " 0"},
        {0.5f, " .5"},
        {-0.25f, "-.25"},
        {12.0f, " 12"},
        {1234567.0f, " 1234567"},
        {12345678.0f, " 1.234568E+07"},
        {0.001f, " .001"},
        {1e-8f, " 1E-08"},
        {0.01234567f, " 1.234567E-02"},
        {0.1234567f, " .1234567"},
        {1e-7f, " .0000001"},
        {0.1f, " .1"},  // 0.100000001490116... loses its tail
        {2.5f, " 2.5"},
        {1234567.5f, " 1234568"},  // exactly half: up
        {9999999.0f, " 9999999"},
        {1.9999999f, " 2"},  // 1.99999988...: carry through the nines
        {-3.0e38f, "-3E+38"},
        {1e-40f, " 9.999946E-41"},  // subnormal
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(c.value), c.text) << c.text;
    }
}

struct DoubleCase {
    double value;
    const char* text;
};

// Sixteen digits and a D exponent. 1234567890123456 just fits; 12345678901234567 has seventeen
// digits, so it is rounded to 1.234567890123457D+16.
TEST(NumberText, DoublePrecisionLayout) {
    const DoubleCase cases[] = {
        {0.5, " .5"},
        {-2.0, "-2"},
        {3.141592653589793, " 3.141592653589793"},
        {0.1, " .1"},
        {1.0 / 3.0, " .3333333333333333"},
        {2.0 / 3.0, " .6666666666666666"},  // ...6662965..., so no rounding up
        {0.15, " .15"},
        {1e16, " 1D+16"},
        {1234567890123456.0, " 1234567890123456"},
        {12345678901234567.0, " 1.234567890123457D+16"},
        {1e-17, " 1D-17"},
        {1e300, " 1D+300"},
        {-1.5e-300, "-1.5D-300"},
        {0.125, " .125"},
        {1.0 - 0x1p-53, " .9999999999999999"},  // .99999999999999988...
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(c.value), c.text) << c.text;
    }
}

TEST(NumberText, NonFiniteIsAnOverflow) {
    for (const double v :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        try {
            (void)numberText(v);
            // Reached only when numberText returns normally; without it a missing exception would
            // pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ProgramError& e) {
            EXPECT_EQ(e.number(), errors::Overflow);
        }
    }
    EXPECT_THROW((void)numberText(std::numeric_limits<float>::infinity()), ProgramError);
}

TEST(NumberText, FloatTextReadsBackToTheSameFloat) {
    // Seven digits do not always pin a float down, but they must come within one step.
    float value = 1.0e-6f;
    // 2000 steps of 1.0173 climb from 1e-6 to about 8e8, so the values pass through both exponent
    // ranges and the plain layout between them.
    for (int i = 0; i < 2000; ++i) {
        value *= 1.0173f;
        const auto back = static_cast<float>(numberValue(numberText(value)));
        // Rounding to seven digits shifts a value by at most 5e-7 of itself, which leaves room for
        // the cast back to float.
        EXPECT_LE(std::fabs(back - value), std::fabs(value) * 1e-6f) << numberText(value);
    }
}

struct ValueCase {
    const char* text;
    double value;
};

// Reading stops at the first character that cannot continue the number, and text without digits
// gives 0. An exponent mark without digits is dropped, so 5E+ is 5. Too small a value becomes 0
// instead of an error.
TEST(NumberValue, ReadsLikeTheProgramReadsTypedNumbers) {
    const ValueCase cases[] = {
        {"", 0.0},
        {"abc", 0.0},
        {"   42", 42.0},
        {"-.5", -0.5},
        {"+3", 3.0},
        {"1.5E3", 1500.0},
        {"1.5d-3", 0.0015},
        {"2D+2", 200.0},
        {"12abc", 12.0},
        {"1.2.3", 1.2},
        {"5E", 5.0},
        {"5E+", 5.0},
        {"-", 0.0},
        {".", 0.0},
        {"007", 7.0},
        {" 1234567", 1234567.0},
        {"3.14159265358979323846", 3.141592653589793},
        {"1E-400", 0.0},
        {"0E999", 0.0},
        {"1 2", 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numberValue(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(NumberValue, TooLargeIsAnOverflow) {
    // In the last text the exponent 300 alone would fit; the twenty digits before it push the
    // value to about 1E320.
    for (const char* text : {"1E400", "-2D309", "99999999999999999999E300"}) {
        try {
            (void)numberValue(text);
            ADD_FAILURE() << text;
        } catch (const ProgramError& e) {
            EXPECT_EQ(e.number(), errors::Overflow) << text;
        }
    }
}

}  // namespace
}  // namespace veltrix
