#include "core/text_helpers.h"

#include <array>
#include <cstddef>

namespace veltrix {

namespace {

// Built in extended precision so that even 170! is the double nearest the true product.
constexpr std::array<double, 171> factorialTable = [] {
    std::array<double, 171> table{};
    long double product = 1.0L;
    for (std::size_t n = 0; n < table.size(); ++n) {
        if (n > 0) {
            product *= static_cast<long double>(n);
        }
        table[n] = static_cast<double>(product);
    }
    return table;
}();

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number text as plain decimal digits: value = digits with the point after `point` of them.
struct PlainDecimal {
    bool negative = false;
    std::string digits;
    int point = 0;
};

PlainDecimal readPlainDecimal(std::string_view text) {
    PlainDecimal out;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        out.negative = text[i] == '-';
        ++i;
    }
    while (i < text.size() && isDigit(text[i])) {
        out.digits += text[i++];
    }
    out.point = static_cast<int>(out.digits.size());
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            out.digits += text[i++];
        }
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'D' || text[i] == 'e' || text[i] == 'd')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        int exponent = 0;
        while (i < text.size() && isDigit(text[i])) {
            if (exponent < 10000) {
                exponent = exponent * 10 + (text[i] - '0');
            }
            ++i;
        }
        out.point += negativeExponent ? -exponent : exponent;
    }
    return out;
}

}  // namespace

int textLength(std::string_view text) {
    return static_cast<int>(text.size());
}

int firstCode(std::string_view text) {
    return text.empty() ? -1 : static_cast<unsigned char>(text.front());
}

std::string formatUsing(std::string_view numberText, std::string_view picture) {
    const bool plusSign = !picture.empty() && picture.front() == '+';
    std::size_t at = plusSign ? 1 : 0;
    int integerPlaces = 0;
    while (at < picture.size() && picture[at] == '#') {
        ++integerPlaces;
        ++at;
    }
    int decimals = -1;
    if (at < picture.size() && picture[at] == '.') {
        decimals = 0;
        ++at;
        while (at < picture.size() && picture[at] == '#') {
            ++decimals;
            ++at;
        }
    }

    PlainDecimal number = readPlainDecimal(numberText);
    // Digits as integer part and exactly `kept` decimals, rounded half up on the next digit.
    const int kept = decimals < 0 ? 0 : decimals;
    std::string& d = number.digits;
    if (number.point < 0) {
        d = std::string(static_cast<std::size_t>(-number.point), '0') + d;
        number.point = 0;
    }
    if (static_cast<int>(d.size()) < number.point) {
        d.append(static_cast<std::size_t>(number.point - static_cast<int>(d.size())), '0');
    }
    const auto keep = static_cast<std::size_t>(number.point + kept);
    const bool roundUp = d.size() > keep && d[keep] >= '5';
    d.resize(keep, '0');
    if (roundUp) {
        std::size_t i = d.size();
        while (i > 0 && d[i - 1] == '9') {
            d[--i] = '0';
        }
        if (i == 0) {
            d = "1" + d;
            ++number.point;
        } else {
            ++d[i - 1];
        }
    }
    const std::string whole = d.substr(0, static_cast<std::size_t>(number.point));
    const std::string decimalDigits = d.substr(static_cast<std::size_t>(number.point));
    const auto firstDigit = whole.find_first_not_of('0');
    std::string integerDigits;
    if (number.negative || plusSign) {
        integerDigits += number.negative ? '-' : '+';
    }
    if (firstDigit != std::string::npos) {
        integerDigits += whole.substr(firstDigit);
    } else if (integerPlaces > 0) {
        integerDigits += '0';
    }
    // The sign takes the picture's "+" place, else a blank one; a number that needs more
    // places than the picture has gets them on the left instead of losing digits.
    const int places = integerPlaces + (plusSign ? 1 : 0);
    std::string out;
    if (static_cast<int>(integerDigits.size()) < places) {
        out.assign(static_cast<std::size_t>(places) - integerDigits.size(), ' ');
    }
    out += integerDigits;
    if (decimals >= 0) {
        out += '.';
        out += decimalDigits;
    }
    return out;
}

double factorial(int n) {
    if (n < 0 || n >= static_cast<int>(factorialTable.size())) {
        return -1.0;
    }
    return factorialTable[static_cast<std::size_t>(n)];
}

void removeBlanks(std::string& text) {
    bool quoted = false;
    std::size_t kept = 0;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
        }
        if (c != ' ' || quoted) {
            text[kept++] = c;
        }
    }
    text.resize(kept);
}

int countPattern(std::string_view text, std::string_view pattern) {
    if (text.empty() || pattern.empty()) {
        return 0;
    }
    int count = 0;
    std::size_t i = 0;
    while (i + pattern.size() <= text.size()) {
        bool match = true;
        for (std::size_t k = 0; k < pattern.size() && match; ++k) {
            match = pattern[k] == '?' || pattern[k] == text[i + k];
        }
        if (match) {
            ++count;
            i += pattern.size();
        } else {
            ++i;
        }
    }
    return count;
}

int matchParen(std::string_view text) {
    const auto open = text.find('(');
    if (open == std::string_view::npos) {
        return 0;
    }
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')' && --depth == 0) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

}  // namespace veltrix
