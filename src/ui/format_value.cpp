#include "ui/format_value.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/number_text.h"
#include "core/text_helpers.h"

namespace veltrix {

namespace {

std::string withoutLeadingBlank(std::string text) {
    if (!text.empty() && text.front() == ' ') {
        text.erase(0, 1);
    }
    return text;
}

// The value with the decimals as the program writes it, before alignment; may exceed 8.
std::string formattedText(float value, int decimals) {
    const float scale =
        std::floor(std::pow(10.0f, static_cast<float>(decimals)) * 10.0f + 0.5f) / 10.0f;
    const float scaled = scale * value;
    const float rounded = std::floor(scaled + 0.5f) / scale;
    // Read back through the standard text, so the digits are those the program shows
    // everywhere else.
    const auto v = static_cast<float>(numberValue(numberText(rounded)));
    int integerDigits = 1;
    while (std::pow(10.0, integerDigits) <= std::fabs(static_cast<double>(v)) + 1e-07) {
        ++integerDigits;
    }
    std::string picture = v < 0 ? "+" : "";
    picture.append(static_cast<std::size_t>(integerDigits), '#');
    if (decimals > 0) {
        picture += '.';
        picture.append(static_cast<std::size_t>(decimals), '#');
    }
    std::string text = formatUsing(withoutLeadingBlank(numberText(v)), picture);
    if (!text.empty() && text.front() == '0' && (text.size() < 2 || text[1] != '.')) {
        text.erase(0, 1);
    }
    return text;
}

// "1.23E+08", "-1.2E+08": as many mantissa digits as 8 characters allow.
std::string exponentText(float value) {
    const int mantissaDecimals = value < 0 ? 1 : 2;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*E", mantissaDecimals, static_cast<double>(value));
    return buffer;
}

std::string alignRight(const std::string& text) {
    if (text.size() >= FormattedValueWidth) {
        return text;
    }
    return std::string(FormattedValueWidth - text.size(), ' ') + text;
}

}  // namespace

std::string formatValue(float value, int decimals) {
    // More than 6 decimals never fit in 8 characters.
    const int mostDecimals = decimals < 0 ? 0 : decimals > 6 ? 6 : decimals;
    for (int d = std::isfinite(value) ? mostDecimals : -1; d >= 0; --d) {
        std::string text = formattedText(value, d);
        if (text.size() <= FormattedValueWidth) {
            return alignRight(text);
        }
    }
    return alignRight(exponentText(value));
}

}  // namespace veltrix
