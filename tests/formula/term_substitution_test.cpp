#include "formula/term_substitution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formula/expression_evaluator.h"

namespace veltrix {
namespace {

double evaluated(std::string text) {
    double result = 0.0;
    evaluateTerm(text, result);
    EXPECT_NE(text.front(), '%') << text;
    return result;
}

TEST(SubstituteVariable, EveryOccurrenceBecomesTheValue) {
    EXPECT_EQ(substituteVariable("yb*2", "yb", 1.5f), "( 1.5)*2");
    EXPECT_EQ(substituteVariable("yb*yb+yb", "yb", -2.0f), "(-2)*(-2)+(-2)");
    EXPECT_EQ(substituteVariable("2*xb", "yb", 1.0f), "2*xb");
    EXPECT_EQ(substituteVariable("YB+yb", "yb", 3.0f), "YB+( 3)");
    EXPECT_EQ(substituteVariable("yb", "yb", 12345678.0f), "( 1.234568E+07)");
}

TEST(SubstituteVariable, ValuesEvaluateAsOneOperand) {
    struct Case {
        const char* term;
        float value;
        double expected;
    };
    const Case cases[] = {
        {"yb*2", 3.0f, 6.0},
        {"5-yb^2", -3.0f, -4.0},
        {"5+yb^2", -3.0f, 14.0},
        {"yb*yb", -4.0f, 16.0},
        {"yb*1E3", 0.25f, 250.0},
        {"0.00323*(-LOG(yb/100))^1.25", 50.0f, 0.00323 * std::pow(-std::log10(0.5), 1.25)},
        {"yb/1E-9", 1e-8f, static_cast<double>(1e-8f) / 1e-9},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(evaluated(substituteVariable(c.term, "yb", c.value)), c.expected,
                    1e-6 * std::fabs(c.expected))
            << c.term;
    }
}

}  // namespace
}  // namespace veltrix
