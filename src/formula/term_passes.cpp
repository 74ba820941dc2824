#include "formula/term_passes.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/real_conversions.h"
#include "core/text_helpers.h"
#include "formula/term_functions.h"
#include "formula/term_operands.h"

namespace veltrix {

namespace {

// Far beyond what a typed term can hold; keeps the recursion bounded for any text.
constexpr int maxNesting = 100;

constexpr std::size_t none = static_cast<std::size_t>(-1);

bool isSymbol(const TermItem& item, char c) {
    return !isValue(item) && item.symbol == c;
}

std::size_t findSymbol(const TermItems& items, char c, std::size_t from = 0) {
    for (std::size_t i = from; i < items.size(); ++i) {
        if (isSymbol(items[i], c)) {
            return i;
        }
    }
    return none;
}

std::size_t findName(const TermItems& items, std::string_view name) {
    if (items.size() < name.size()) {
        return none;
    }
    for (std::size_t i = 0; i + name.size() <= items.size(); ++i) {
        std::size_t k = 0;
        while (k < name.size() && isSymbol(items[i + k], name[k])) {
            ++k;
        }
        if (k == name.size()) {
            return i;
        }
    }
    return none;
}

constexpr std::uint32_t letterBit(char c) {
    return c >= 'A' && c <= 'Z' ? std::uint32_t{1} << (c - 'A') : 0;
}

constexpr std::uint32_t lettersOf(std::string_view name) {
    std::uint32_t bits = 0;
    for (const char c : name) {
        bits |= letterBit(c);
    }
    return bits;
}

std::uint32_t lettersIn(const TermItems& items) {
    std::uint32_t bits = 0;
    for (const TermItem& item : items) {
        bits |= letterBit(item.symbol);
    }
    return bits;
}

// Factorials are taken of whole numbers only; a computed value counts as whole when it is
// one to 15 digits, as it would be after being written with 16.
int wholeNumber(double value) {
    const double whole = std::round(value);
    if (std::fabs(value - whole) > 1e-15 * std::fmax(1.0, std::fabs(value)) || whole < 0.0 ||
        whole > 170.0) {
        throw TermFailure{};
    }
    return static_cast<int>(whole);
}

void applyBinary(TermItems& items, std::size_t at, double (*compute)(char, double, double)) {
    const Operand left = operandBefore(items, at);
    const Operand right = operandAfter(items, at + 1);
    replaceByValue(items, left.begin, right.end,
                   compute(items[at].symbol, left.value, right.value));
}

double computeProduct(char op, double left, double right) {
    if (op == '*') {
        return left * right;
    }
    if (op == '/') {
        if (right == 0.0) {
            throw TermFailure{};
        }
        return left / right;
    }
    // Integer division: both rounded first, the quotient cut towards zero.
    const double a = roundHalfEven(left);
    const double b = roundHalfEven(right);
    if (b == 0.0) {
        throw TermFailure{};
    }
    return (a - std::fmod(a, b)) / b;
}

}  // namespace

double evaluateItems(TermItems items, int depth) {
    if (items.empty() || depth > maxNesting || isSymbol(items.front(), '%')) {
        throw TermFailure{};
    }
    evaluateParentheses(items, depth);
    applyFunctions(items);
    applyFactorials(items);
    mergeSigns(items);
    applyPowers(items);
    applyProducts(items);
    applySums(items);
    return singleValue(items);
}

void evaluateParentheses(TermItems& items, int depth) {
    std::size_t open = findSymbol(items, '(');
    while (open != none) {
        int level = 0;
        std::size_t close = none;
        for (std::size_t i = open; i < items.size() && close == none; ++i) {
            if (isSymbol(items[i], '(')) {
                ++level;
            } else if (isSymbol(items[i], ')') && --level == 0) {
                close = i;
            }
        }
        if (close == none || close == open + 1) {
            throw TermFailure{};
        }
        const auto first = items.begin() + static_cast<std::ptrdiff_t>(open) + 1;
        const double value = evaluateItems(
            TermItems(first, items.begin() + static_cast<std::ptrdiff_t>(close)), depth + 1);
        replaceByValue(items, open, close + 1, value);
        open = findSymbol(items, '(', open + 1);
    }
}

void applyFunctions(TermItems& items) {
    // Most names cannot occur at all: only those whose letters are all in the term are
    // looked for. Replacing a name only removes letters, so the set stays an upper bound.
    const std::uint32_t present = lettersIn(items);
    if (present == 0) {
        return;
    }
    for (const TermFunction& function : termFunctions) {
        const std::uint32_t needed = lettersOf(function.name);
        if ((needed & present) != needed) {
            continue;
        }
        for (std::size_t at = findName(items, function.name); at != none;
             at = findName(items, function.name)) {
            const Operand argument = operandAfter(items, at + function.name.size());
            replaceByValue(items, at, argument.end, function.compute(argument.value));
        }
    }
}

void applyFactorials(TermItems& items) {
    for (std::size_t at = findSymbol(items, '!'); at != none; at = findSymbol(items, '!')) {
        std::size_t begin = at;
        int n = 0;
        if (at > 0 && isValue(items[at - 1])) {
            begin = at - 1;
            n = wholeNumber(items[begin].value);
        } else {
            while (begin > 0 && !isValue(items[begin - 1]) && isDigit(items[begin - 1].symbol)) {
                --begin;
            }
            if (begin == at || at - begin > 4) {
                throw TermFailure{};
            }
            for (std::size_t i = begin; i < at; ++i) {
                n = n * 10 + (items[i].symbol - '0');
            }
            if (n > 170) {
                throw TermFailure{};
            }
        }
        replaceByValue(items, begin, at + 1, factorial(n));
    }
}

void mergeSigns(TermItems& items) {
    // Pairs merge to one sign in any order with the same outcome: each run of signs becomes
    // "-" when it holds an odd number of "-", else "+".
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TermItem& item = items[i];
        const bool sign = !isValue(item) && isSign(item.symbol);
        if (sign && kept > 0 && !isValue(items[kept - 1]) && isSign(items[kept - 1].symbol)) {
            items[kept - 1].symbol = items[kept - 1].symbol == item.symbol ? '+' : '-';
            continue;
        }
        items[kept++] = item;
    }
    items.resize(kept);
}

void applyPowers(TermItems& items) {
    for (std::size_t at = findSymbol(items, '^'); at != none; at = findSymbol(items, '^')) {
        applyBinary(items, at,
                    [](char, double base, double exponent) { return std::pow(base, exponent); });
    }
}

void applyProducts(TermItems& items) {
    for (;;) {
        std::size_t at = none;
        for (std::size_t i = 0; i < items.size() && at == none; ++i) {
            if (isSymbol(items[i], '*') || isSymbol(items[i], '/') || isSymbol(items[i], '\\')) {
                at = i;
            }
        }
        // An operator in the last place has nothing to work on; the term then fails as a
        // whole, because it does not end in an operand.
        if (at == none || at + 1 == items.size()) {
            return;
        }
        applyBinary(items, at, computeProduct);
    }
}

void applySums(TermItems& items) {
    for (;;) {
        // A sign in the first place, or one after an exponent letter, is no operator.
        std::size_t at = none;
        for (std::size_t i = 1; i < items.size() && at == none; ++i) {
            const bool afterExponent =
                !isValue(items[i - 1]) && isExponentLetter(items[i - 1].symbol);
            if (!isValue(items[i]) && isSign(items[i].symbol) && !afterExponent) {
                at = i;
            }
        }
        if (at == none) {
            return;
        }
        applyBinary(items, at, [](char op, double left, double right) {
            return op == '+' ? left + right : left - right;
        });
    }
}

double singleValue(const TermItems& items) {
    const Operand operand = operandAfter(items, 0);
    if (operand.end != items.size()) {
        throw TermFailure{};
    }
    return finite(operand.value);
}

}  // namespace veltrix
