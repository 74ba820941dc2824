// Terms of numbers, the four basic operators and parentheses, without unary signs, must give
// what the usual precedence rules give: products before sums, both from the left.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "formula/expression_evaluator.h"

namespace veltrix {
namespace {

class TermGenerator {
  public:
    explicit TermGenerator(unsigned seed) : random_(seed) {}

    std::string term(int depth) {
        std::string out = operand(depth);
        const int operators = pick(0, 4);
        for (int i = 0; i < operators; ++i) {
            out += "+-*/"[pick(0, 3)];
            out += operand(depth);
        }
        return out;
    }

  private:
    std::string operand(int depth) {
        if (depth > 0 && pick(0, 3) == 0) {
            return "(" + term(depth - 1) + ")";
        }
        switch (pick(0, 3)) {
            case 0:
                return std::to_string(pick(0, 999));
            case 1:
                return std::to_string(pick(0, 99)) + "." + std::to_string(pick(0, 99));
            case 2:
                return "." + std::to_string(pick(1, 9));
            default:
                return std::to_string(pick(1, 9)) + "." + std::to_string(pick(0, 9)) + "E" +
                       (pick(0, 1) == 0 ? "-" : "+") + std::to_string(pick(0, 12));
        }
    }

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::mt19937 random_;
};

// The usual grammar by recursive descent. Sets divisionByZero instead of dividing by 0.
class ReferenceEvaluator {
  public:
    explicit ReferenceEvaluator(const std::string& text) : text_(text) {}

    double evaluate() { return sum(); }
    bool divisionByZero = false;

  private:
    double sum() {
        double value = product();
        while (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) {
            const char op = text_[at_++];
            const double right = product();
            value = op == '+' ? value + right : value - right;
        }
        return value;
    }

    double product() {
        double value = primary();
        while (at_ < text_.size() && (text_[at_] == '*' || text_[at_] == '/')) {
            const char op = text_[at_++];
            const double right = primary();
            if (op == '/' && right == 0.0) {
                divisionByZero = true;
                return 0.0;
            }
            value = op == '*' ? value * right : value / right;
        }
        return value;
    }

    double primary() {
        if (text_[at_] == '(') {
            ++at_;
            const double value = sum();
            ++at_;  // ')'
            return value;
        }
        char* end = nullptr;
        const double value = std::strtod(text_.c_str() + at_, &end);
        at_ = static_cast<std::size_t>(end - text_.c_str());
        return value;
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

TEST(EvaluateTermProperty, BasicArithmeticFollowsUsualPrecedence) {
    TermGenerator generator(20240611u);
    for (int n = 0; n < 3000; ++n) {
        const std::string term = generator.term(3);
        ReferenceEvaluator reference(term);
        const double expected = reference.evaluate();
        std::string text = term;
        double result = 0.0;
        evaluateTerm(text, result);
        if (reference.divisionByZero || !std::isfinite(expected)) {
            EXPECT_EQ(text, "%" + term) << "must fail: " << term;
            continue;
        }
        ASSERT_EQ(text, term) << "failed: " << term;
        EXPECT_NEAR(result, expected, 1e-12 * std::fabs(expected)) << term;
    }
}

}  // namespace
}  // namespace veltrix
