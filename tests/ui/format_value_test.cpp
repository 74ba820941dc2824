// The 8-character value form, including values too wide for it.
#include "ui/format_value.h"

#include <gtest/gtest.h>

namespace veltrix {
namespace {

TEST(FormatValue, RoundsHalfUpAndAlignsRight) {
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {3.14159f, 2, "    3.14"},  {-0.5f, 1, "    -0.5"},       {0.0f, 0, "        "},
        {0.0f, 2, "    0.00"},      {2.5f, 0, "       3"},        {-2.5f, 0, "      -2"},
        {0.995f, 2, "    1.00"},    {0.004f, 2, "    0.00"},      {-0.006f, 2, "   -0.01"},
        {9.99f, 1, "    10.0"},     {10.0f, 0, "      10"},       {-123.456f, 3, "-123.456"},
        {1234.567f, 3, "1234.567"}, {1e-9f, 4, "  0.0000"},       {7.0f, 6, "7.000000"},
        {250.0f, 0, "     250"},    {12345678.0f, 0, "12345680"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatValue(c.value, c.decimals), c.text) << c.value << " / " << c.decimals;
    }
}

TEST(FormatValue, TooWideValuesLoseDecimalsThenTakeTheExponentForm) {
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {1234567.0f, 2, " 1234567"},    {-123456.7f, 2, " -123457"}, {123456789.0f, 0, "1.23E+08"},
        {-123456789.0f, 2, "-1.2E+08"}, {3.25f, 9, "3.250000"},      {-3.25f, 9, "-3.25000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatValue(c.value, c.decimals), c.text) << c.value << " / " << c.decimals;
        EXPECT_EQ(formatValue(c.value, c.decimals).size(), 8u);
    }
}

}  // namespace
}  // namespace veltrix
