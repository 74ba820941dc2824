#include "formula/term_operands.h"

#include <string>

#include "core/number_text.h"

namespace veltrix {

namespace {

bool isCharAt(const TermItems& items, std::size_t at, bool (*test)(char)) {
    return at < items.size() && !isValue(items[at]) && test(items[at].symbol);
}

bool isDigitOrPoint(char c) {
    return isDigit(c) || c == '.';
}

// What stands left of a sign decides whether the sign is unary.
bool endsANumber(const TermItem& item) {
    return isValue(item) || isDigitOrPoint(item.symbol);
}

double writtenValue(const TermItems& items, std::size_t begin, std::size_t end) {
    std::string text;
    for (std::size_t i = begin; i < end; ++i) {
        text += items[i].symbol;
    }
    return numberValue(text);
}

}  // namespace

std::size_t literalEnd(const TermItems& items, std::size_t at) {
    std::size_t i = at;
    bool digits = false;
    while (isCharAt(items, i, isDigit)) {
        ++i;
        digits = true;
    }
    if (isCharAt(items, i, [](char c) { return c == '.'; })) {
        ++i;
        while (isCharAt(items, i, isDigit)) {
            ++i;
            digits = true;
        }
    }
    if (!digits) {
        return at;
    }
    if (isCharAt(items, i, isExponentLetter)) {
        std::size_t k = i + 1;
        if (isCharAt(items, k, isSign)) {
            ++k;
        }
        if (isCharAt(items, k, isDigit)) {
            while (isCharAt(items, k, isDigit)) {
                ++k;
            }
            i = k;
        }
    }
    return i;
}

Operand operandAfter(const TermItems& items, std::size_t at) {
    std::size_t i = at;
    double sign = 1.0;
    if (isCharAt(items, i, isSign) && i + 1 < items.size() &&
        (isValue(items[i + 1]) || isDigitOrPoint(items[i + 1].symbol))) {
        sign = items[i].symbol == '-' ? -1.0 : 1.0;
        ++i;
    }
    if (i < items.size() && isValue(items[i])) {
        return {at, i + 1, sign * items[i].value};
    }
    const std::size_t end = literalEnd(items, i);
    if (end == i) {
        throw TermFailure{};
    }
    return {at, end, sign * writtenValue(items, i, end)};
}

Operand operandBefore(const TermItems& items, std::size_t at) {
    if (at == 0 || at > items.size()) {
        throw TermFailure{};
    }
    Operand operand{at, at, 0.0};
    if (isValue(items[at - 1])) {
        operand.begin = at - 1;
        operand.value = items[at - 1].value;
    } else {
        std::size_t k = at;
        bool exponentSeen = false;
        while (k > 0) {
            const TermItem& item = items[k - 1];
            if (isValue(item)) {
                break;
            }
            const char c = item.symbol;
            if (isDigitOrPoint(c)) {
                --k;
            } else if (isExponentLetter(c) && !exponentSeen) {
                exponentSeen = true;
                --k;
            } else if (isSign(c) && !exponentSeen && k >= 2 && !isValue(items[k - 2]) &&
                       isExponentLetter(items[k - 2].symbol)) {
                --k;  // the sign of an exponent, as in 1E-5
            } else {
                break;
            }
        }
        if (k == at || literalEnd(items, k) != at) {
            throw TermFailure{};
        }
        operand.begin = k;
        operand.value = writtenValue(items, k, at);
    }
    const std::size_t s = operand.begin;
    if (s > 0 && !isValue(items[s - 1]) && isSign(items[s - 1].symbol) &&
        (s == 1 || !endsANumber(items[s - 2]))) {
        operand.begin = s - 1;
        if (items[s - 1].symbol == '-') {
            operand.value = -operand.value;
        }
    }
    return operand;
}

}  // namespace veltrix
