/*
 * Checks small string helpers and a factorial lookup, each on its own with literal inputs. The
 * helpers format number text by a picture, strip blanks, count pattern matches and find a closing
 * parenthesis; positions count from 1, and 0 stands for no match.
 */
#include "core/text_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace veltrix {
namespace {

TEST(TextHelpers, LengthAndFirstCode) {
    EXPECT_EQ(textLength(""), 0);
    EXPECT_EQ(textLength("abc"), 3);
    EXPECT_EQ(firstCode(""), -1);
    EXPECT_EQ(firstCode("A"), 65);
    EXPECT_EQ(firstCode("\xDB"), 219);  // codes above 127 are not negative
}

struct UsingCase {
    const char* number;
    const char* picture;
    const char* text;
};

// Rounding works on the decimal digits of the text. 0.995 gives 1.00, although the nearest double
// lies just below 0.995 and would round to 0.99. Unused integer places become blanks, and a + in
// the picture reserves a place for the sign.
TEST(TextHelpers, FormatUsing) {
    const UsingCase cases[] = {
        {"-3.14159", "+#.##", "-3.14"},
        {"0.995", "#.##", "1.00"},
        {"0.5", "#.#", "0.5"},
        {"1.5E+02", "###", "150"},
        {" 3.14159", "+#.##", "+3.14"},
        {" 12.3", "####.##", "  12.30"},
        {"-.25", "+#.#", "-0.3"},  // half up on the digits, away from zero
        {"9.96", "##.#", "10.0"},  // carry makes a new integer digit
        {"1.234568E-02", "#.####", "0.0123"},
        {"2.5D-01", "#.#", "0.3"},
        {" 0", "##.##", " 0.00"},
        {"4", "###", "  4"},
        {"0.05", "#.#", "0.1"},
        {"0.04999", "#.#", "0.0"},
        {"12345", "###", "12345"},  // never loses digits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatUsing(c.number, c.picture), c.text) << c.number << " " << c.picture;
    }
}

// 170! is the largest factorial a double can hold, so arguments outside 0 to 170 return -1.
TEST(TextHelpers, FactorialTable) {
    EXPECT_EQ(factorial(0), 1.0);
    EXPECT_EQ(factorial(1), 1.0);
    EXPECT_EQ(factorial(4), 24.0);
    EXPECT_EQ(factorial(20), 2432902008176640000.0);
    EXPECT_DOUBLE_EQ(factorial(170), 7.257415615307998967e306);
    EXPECT_EQ(factorial(171), -1.0);
    EXPECT_EQ(factorial(-1), -1.0);
}

TEST(TextHelpers, RemoveBlanksOutsideQuotes) {
    std::string formula = " 10 * ( 12 ^ 3 ) ";
    removeBlanks(formula);
    EXPECT_EQ(formula, "10*(12^3)");
    std::string quoted = "a \" b c \" d";
    removeBlanks(quoted);
    EXPECT_EQ(quoted, "a\" b c \"d");
    std::string open = "x\" y";  // an unclosed quote keeps the rest
    removeBlanks(open);
    EXPECT_EQ(open, "x\" y");
}

// A ? in the pattern matches any one character. Counting resumes after a match, so matches never
// overlap: aaa holds aa once. An empty pattern counts 0.
TEST(TextHelpers, CountPattern) {
    EXPECT_EQ(countPattern("abcabc", "a?c"), 2);
    EXPECT_EQ(countPattern("aaaa", "aa"), 2);
    EXPECT_EQ(countPattern("aaa", "aa"), 1);
    EXPECT_EQ(countPattern("", "a"), 0);
    EXPECT_EQ(countPattern("abc", ""), 0);
    EXPECT_EQ(countPattern("ab", "abc"), 0);
    EXPECT_EQ(countPattern("a?c", "?"), 3);
}

// Returns the position of the parenthesis that closes the first open one. Nested pairs are
// skipped, and a closing one before it is ignored, as in x)(y).
TEST(TextHelpers, MatchParen) {
    EXPECT_EQ(matchParen("f(a(b)c)d"), 8);
    EXPECT_EQ(matchParen("abc"), 0);
    EXPECT_EQ(matchParen("(a(b)"), 0);
    EXPECT_EQ(matchParen("x)(y)"), 5);
    EXPECT_EQ(matchParen("()"), 2);
}

}  // namespace
}  // namespace veltrix
