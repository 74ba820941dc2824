#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "core/program_error.h"

namespace veltrix {

namespace {

// A rounded decimal: value = 0.d1d2...dk * 10^point, no trailing zeros; no digits for 0.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;
};

// Writes |value| in "d.ddd...e+XX" form with the given number of digits after the point.
std::string scientificDigits(double magnitude, int precision) {
    std::string buffer(static_cast<std::size_t>(precision) + 16, '\0');
    const int written = std::snprintf(buffer.data(), buffer.size(), "%.*e", precision, magnitude);
    buffer.resize(static_cast<std::size_t>(written));
    return buffer;
}

// The exact decimal digits of the value, rounded half up to `significant` digits. printf
// rounds at its own last digit, which can carry into the digits kept here; an all-zero tail
// means that may have happened, and the digits are then taken exactly (no double needs more
// than 767 significant digits).
Decimal roundedDecimal(double value, int significant) {
    Decimal out;
    out.negative = std::signbit(value) && value != 0.0;
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) {
        return out;
    }
    std::string text = scientificDigits(magnitude, significant + 24);
    const auto tailFrom = static_cast<std::size_t>(significant) + 2;  // "d." then the rest
    const auto exponentAt = text.find('e');
    if (text.find_first_not_of('0', tailFrom) >= exponentAt) {
        text = scientificDigits(magnitude, 800);
    }
    const auto e = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    out.point = std::atoi(text.c_str() + e + 1) + 1;

    const bool roundUp = digits[static_cast<std::size_t>(significant)] >= '5';
    digits.resize(static_cast<std::size_t>(significant));
    if (roundUp) {
        auto i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++out.point;
        } else {
            ++digits[i - 1];
        }
    }
    digits.erase(digits.find_last_not_of('0') + 1);
    out.digits = std::move(digits);
    return out;
}

std::string layout(const Decimal& number, int significant, char exponentLetter) {
    std::string out(1, number.negative ? '-' : ' ');
    const auto& d = number.digits;
    if (d.empty()) {
        return out + "0";
    }
    const int k = static_cast<int>(d.size());
    const int p = number.point;
    if (p <= significant && p - k >= -significant) {
        if (p <= 0) {
            out += '.';
            out.append(static_cast<std::size_t>(-p), '0');
            out += d;
        } else if (p >= k) {
            out += d;
            out.append(static_cast<std::size_t>(p - k), '0');
        } else {
            out += d.substr(0, static_cast<std::size_t>(p));
            out += '.';
            out += d.substr(static_cast<std::size_t>(p));
        }
        return out;
    }
    out += d[0];
    if (k > 1) {
        out += '.';
        out += d.substr(1);
    }
    const int exponent = p - 1;
    out += exponentLetter;
    out += exponent < 0 ? '-' : '+';
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (digits.size() < 2) {
        digits.insert(digits.begin(), '0');
    }
    return out + digits;
}

std::string realText(double value, int significant, char exponentLetter) {
    if (!std::isfinite(value)) {
        throw ProgramError{errors::Overflow};
    }
    return layout(roundedDecimal(value, significant), significant, exponentLetter);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string numberText(std::int16_t value) {
    const std::string digits = std::to_string(value);
    return value < 0 ? digits : " " + digits;
}

std::string numberText(float value) {
    return realText(value, 7, 'E');
}

std::string numberText(double value) {
    return realText(value, 16, 'D');
}

double numberValue(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Significant digits without leading zeros; `scale` is the power of ten of the last one.
    std::string digits;
    long scale = 0;
    bool anyDigit = false;
    while (i < n && isDigit(text[i])) {
        anyDigit = true;
        if (!digits.empty() || text[i] != '0') {
            digits += text[i];
        }
        ++i;
    }
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i])) {
            anyDigit = true;
            --scale;
            if (!digits.empty() || text[i] != '0') {
                digits += text[i];
            }
            ++i;
        }
    }
    if (!anyDigit || digits.empty()) {
        return 0.0;
    }
    if (i < n && (text[i] == 'E' || text[i] == 'D' || text[i] == 'e' || text[i] == 'd')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        long exponent = 0;
        while (i < n && isDigit(text[i])) {
            if (exponent < 1000000) {
                exponent = exponent * 10 + (text[i] - '0');
            }
            ++i;
        }
        scale += negativeExponent ? -exponent : exponent;
    }
    // Power of ten of the leading digit decides overflow before any conversion is tried.
    const long leading = scale + static_cast<long>(digits.size()) - 1;
    if (leading > 400) {
        throw ProgramError{errors::Overflow};
    }
    if (leading < -400) {
        return 0.0;
    }
    std::string& normal = digits;
    const std::size_t mantissaLength = normal.size();
    normal.resize(mantissaLength + 24);
    normal[mantissaLength] = 'e';
    char* const exponentEnd =
        std::to_chars(normal.data() + mantissaLength + 1, normal.data() + normal.size(), scale).ptr;
    double value = 0.0;
    const auto error = std::from_chars(normal.data(), exponentEnd, value).ec;
    if (error == std::errc::result_out_of_range) {
        if (leading > 0) {
            throw ProgramError{errors::Overflow};
        }
        value = 0.0;
    }
    if (!std::isfinite(value)) {
        throw ProgramError{errors::Overflow};
    }
    return negative ? -value : value;
}

}  // namespace veltrix
