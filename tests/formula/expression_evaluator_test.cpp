#include "formula/expression_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace veltrix {
namespace {

struct Evaluation {
    bool failed;
    double value;
};

Evaluation evaluate(const std::string& term) {
    std::string text = term;
    double result = -1.0;
    evaluateTerm(text, result);
    if (text == "%" + term) {
        EXPECT_EQ(result, 0.0) << term;
        return {true, result};
    }
    EXPECT_EQ(text, term) << "a term that works is left as it is";
    return {false, result};
}

struct ValueCase {
    const char* term;
    double value;
};

void expectValues(const ValueCase* begin, const ValueCase* end) {
    for (const ValueCase* c = begin; c != end; ++c) {
        const Evaluation e = evaluate(c->term);
        EXPECT_FALSE(e.failed) << c->term;
        EXPECT_NEAR(e.value, c->value, 1e-13 * std::fmax(1.0, std::fabs(c->value))) << c->term;
    }
}

TEST(EvaluateTerm, PrecedenceAndSigns) {
    const ValueCase cases[] = {
        {"2*-3^2", 18.0},                       // the sign binds to the number before the power
        {"5-3^2", -4.0},      {"2^3^2", 64.0},  // powers from the left
        {"-3^2", 9.0},        {"2^-1", 0.5},        {"2*(3+4)", 14.0},
        {"((2))", 2.0},       {"-5", -5.0},         {"+5", 5.0},
        {"3--2", 5.0},        {"3+-2", 1.0},        {"3-+2", 1.0},
        {"1-2+3", 2.0},       {"1-2-3", -4.0},      {"8/4/2", 1.0},
        {"2-3*4", -10.0},     {"1-2*-3", 7.0},      {"-2*3+1", -5.0},
        {"2*-(1+2)^2", 18.0}, {" 1 + 2 * 3 ", 7.0}, {"1.5E3+1", 1501.0},
        {"2D-3*1000", 2.0},   {"1E-5+1", 1.00001},  {"12^3+4E-13", 1728.0000000000004},
        {".5*4", 2.0},        {"5.*2", 10.0},       {"3*2\r garbage after the end", 6.0},
    };
    expectValues(std::begin(cases), std::end(cases));
}

TEST(EvaluateTerm, ComputedPartsStayOneOperand) {
    // A negative part in parentheses keeps its sign through the sign pass and the power.
    const ValueCase cases[] = {
        {"5-(1-3)^2", 1.0},
        {"5+(1-3)^2", 9.0},
        {"5-(-2)^2", 1.0},
        {"(1-3)^2", 4.0},
        {"2^(1-3)", 0.25},
        {"3-(2-5)", 6.0},
        {"5-SIN(-1)^2", 5.0 - std::sin(1.0) * std::sin(1.0)},
    };
    expectValues(std::begin(cases), std::end(cases));
}

TEST(EvaluateTerm, IntegerDivision) {
    const ValueCase cases[] = {
        {"7\\2", 3.0},    {"7.6\\2", 4.0},  // 7.6 rounds to 8 first
        {"10/4\\2", 1.0},                   // 2.5 rounds to the even 2
        {"-7\\2", -3.0},                    // cut towards zero
        {"7\\-2", -3.0},  {"3.5\\1", 4.0},
    };
    expectValues(std::begin(cases), std::end(cases));
}

TEST(EvaluateTerm, FunctionsConstantsAndFactorials) {
    const double halfPiSingle = static_cast<double>(1.5707963705f);
    const ValueCase cases[] = {
        {"10*(12^3+4E-13)/LOG(8)+LN(4)",
         10.0 * (1728.0 + 4e-13) / (std::log(8.0) / std::log(10.0)) + std::log(4.0)},
        {"PI", 3.141592653589793},
        {"ARCTANH(0.5)", 0.5493061443340549},
        {"ARCCOS(0)", halfPiSingle},
        {"SIN2^2", std::sin(2.0) * std::sin(2.0)},
        {"SIN(SIN(2))", std::sin(std::sin(2.0))},
        {"EXP(1)", std::exp(1.0)},
        {"e", std::exp(1.0)},
        {"SQR16", 4.0},
        {"SQR(0)", 0.0},
        {"LN-(-4)", std::log(4.0)},
        {"ATN1*4", std::atan(1.0) * 4.0},
        {"ARCSINH(1)", std::asinh(1.0)},
        {"ARCCOSH(2)", std::acosh(2.0)},
        {"ARCSECH(0.5)", std::acosh(2.0)},
        {"ARCCSCH(2)", std::asinh(0.5)},
        {"ARCCOTH(2)", std::atanh(0.5)},
        {"ARCSIN(0.5)", std::asin(0.5)},
        {"SINH(1)", std::sinh(1.0)},
        {"TANH(1)", std::tanh(1.0)},
        {"SECH(1)", 1.0 / std::cosh(1.0)},
        {"CSCH(1)", 1.0 / std::sinh(1.0)},
        {"COTH(1)", 1.0 / std::tanh(1.0)},
        {"SEC(1)", 1.0 / std::cos(1.0)},
        {"CSC(1)", 1.0 / std::sin(1.0)},
        {"COT(1)", 1.0 / std::tan(1.0)},
        {"COS(PI)", -1.0},
        {"TAN(1)", std::tan(1.0)},
        {"4!", 24.0},
        {"0!", 1.0},
        {"170!", 7.257415615307998967e306},
        {"(2+1)!", 6.0},
        {"(0.1*30)!", 6.0},
        {"-3!", -6.0},
        {"3!^2", 36.0},
        {"sin(1)", std::sin(1.0)},  // names in any case
    };
    expectValues(std::begin(cases), std::end(cases));
    EXPECT_EQ(evaluate("PI").value, 3.141592653589793);
    EXPECT_EQ(evaluate("ARCTANH(0.5)").value, 0.5493061443340549);
    EXPECT_EQ(evaluate("ARCCOS(0)").value, halfPiSingle);
}

TEST(EvaluateTerm, InverseSecantCosecantCotangentArePrincipalValues) {
    const double halfPiSingle = static_cast<double>(1.5707963705f);
    const double tolerance = 1e-6;  // pi/2 is a single-precision constant in these
    EXPECT_NEAR(evaluate("ARCSEC(2)").value, std::acos(0.5), tolerance);
    EXPECT_NEAR(evaluate("ARCSEC(-2)").value, std::acos(-0.5), tolerance);
    EXPECT_NEAR(evaluate("ARCCSC(2)").value, std::asin(0.5), tolerance);
    EXPECT_NEAR(evaluate("ARCCSC(-2)").value, std::asin(-0.5), tolerance);
    EXPECT_NEAR(evaluate("ARCCOT(1)").value, std::atan(1.0), 1e-15);
    EXPECT_NEAR(evaluate("ARCCOT(-1)").value, 3.0 * std::atan(1.0), 1e-15);
    EXPECT_NEAR(evaluate("ARCCOT(0)").value, 2.0 * std::atan(1.0), 1e-15);
    // Each is the inverse of its function.
    EXPECT_NEAR(evaluate("SEC(ARCSEC(3))").value, 3.0, 1e-5);
    EXPECT_NEAR(evaluate("CSC(ARCCSC(3))").value, 3.0, 1e-5);
    EXPECT_NEAR(evaluate("COT(ARCCOT(3))").value, 3.0, 1e-12);
    EXPECT_EQ(evaluate("ARCSEC(-1)").failed, true) << "divides by zero like ARCSIN(1)";
    (void)halfPiSingle;
}

TEST(EvaluateTerm, FailuresMarkTheText) {
    const char* failing[] = {
        "",           "   ",          "(1+2",    "1+2)",      ")1+2(",      "()",
        "2*()",       "LN0",          "LN(-1)",  "SQR(-4)",   "LOG0",       "ARCSIN(1)",
        "ARCTANH(1)", "ARCCOSH(0.5)", "CSC0",    "COT0",      "5/0",
        "5\\0.4",  // the divisor rounds to 0
        "171!",       "12345!",       "2.5!",    "(2.5)!",    "!",
        "pi",      // upper case only after the constants are replaced
        "exp(1)",  // its e is Euler's number
        "COSH(1)",    "FOO",          "X+1",     "2*",        "2+",         "*2",
        "^2",         "/2",           "2**3",    "2*/3",      "-",          "+",
        "1.2.3",      "1.2.3*2",      "2*1.2.3", "1E",        "E5",
        "2(3+4)",  // no implicit product
        "(3+4)2",     "(1)(2)",       "2PI",     "3SIN2",     "1E400",      "1E300*1E300",
        "2^10000",    "(-8)^(1/3)",   "0^-1",    "EXP(1000)", "SECH(1000)", "SINH(1000)",
        "%5",         "5%",           "2,5",     "\"2\"",
        "1e5",  // the caller must turn e into E first
        "SIN",        "LN",
    };
    for (const char* term : failing) {
        EXPECT_TRUE(evaluate(term).failed) << '"' << term << '"';
    }
}

TEST(EvaluateTerm, DeepNestingFailsWithoutExhaustingTheStack) {
    const std::string deep = std::string(5000, '(') + "1" + std::string(5000, ')');
    EXPECT_TRUE(evaluate(deep).failed);
    const std::string fine = std::string(50, '(') + "1" + std::string(50, ')');
    EXPECT_EQ(evaluate(fine).value, 1.0);
}

}  // namespace
}  // namespace veltrix
