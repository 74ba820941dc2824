#include "shell/data_file_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/number_text.h"
#include "core/program_error.h"
#include "core/text_helpers.h"

namespace veltrix {

namespace {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char EndOfFileMark = '\x1A';

bool isRecordEnd(char c) {
    return c == CarriageReturn || c == LineFeed;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number a decimal text starts with, read straight into a float (going through a
// double could round twice). Text after the number is ignored; no digits give 0.
float floatPrefix(std::string_view text) {
    std::string plain;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') {
            plain += '-';
        }
        ++i;
    }
    bool digits = false;
    while (i < text.size() && isDigit(text[i])) {
        plain += text[i++];
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        plain += text[i++];
        while (i < text.size() && isDigit(text[i])) {
            plain += text[i++];
            digits = true;
        }
    }
    if (!digits) {
        return 0.0f;
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::string exponent = "e";
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            exponent += text[j++];
        }
        const std::size_t first = j;
        while (j < text.size() && isDigit(text[j])) {
            exponent += text[j++];
        }
        if (j > first) {
            plain += exponent;
        }
    }
    float value = 0.0f;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value,
                                              std::chars_format::general);
    static_cast<void>(end);
    if (error == std::errc::result_out_of_range) {
        // Too large overflows as in the arithmetic; too small is 0.
        double wide = 0.0;
        const auto [wideEnd, wideError] = std::from_chars(plain.data(), plain.data() + plain.size(),
                                                          wide, std::chars_format::general);
        static_cast<void>(wideEnd);
        const bool tooLarge = wideError == std::errc{} ? std::fabs(wide) > 1.0
                                                       : plain.find("e-") == std::string::npos;
        if (tooLarge) {
            throw ProgramError{errors::Overflow};
        }
        return 0.0f;
    }
    return value;
}

// The number value of a range label as a float; what does not fit overflows.
float labelNumber(std::string_view label) {
    const double value = numberValue(label);
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw ProgramError{errors::Overflow};
    }
    return static_cast<float>(value);
}

bool blankLabel(std::string_view label) {
    return label.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

DataFileReader::DataFileReader(std::string_view bytes)
    : bytes_(bytes.substr(0, bytes.find(EndOfFileMark))) {}

void DataFileReader::skipSeparators() {
    while (at_ < bytes_.size() && (bytes_[at_] == ' ' || isRecordEnd(bytes_[at_]))) {
        ++at_;
    }
}

bool DataFileReader::atEnd() const {
    return std::all_of(bytes_.begin() + static_cast<long>(at_), bytes_.end(),
                       [](char c) { return c == ' ' || isRecordEnd(c); });
}

std::string DataFileReader::textItem(bool keepTrailingBlanks) {
    skipSeparators();
    if (at_ >= bytes_.size()) {
        throw ProgramError{errors::InputPastEnd};
    }
    if (bytes_[at_] == '"') {
        const std::size_t start = at_ + 1;
        std::size_t close = bytes_.find('"', start);
        if (close == std::string_view::npos) {
            close = bytes_.size();
        }
        std::string item(bytes_.substr(start, close - start));
        at_ = std::min(close + 1, bytes_.size());
        while (at_ < bytes_.size() && bytes_[at_] == ' ') {
            ++at_;
        }
        if (at_ < bytes_.size() && bytes_[at_] == ',') {
            ++at_;
        }
        return item;
    }
    const std::size_t start = at_;
    while (at_ < bytes_.size() && bytes_[at_] != ',' && !isRecordEnd(bytes_[at_])) {
        ++at_;
    }
    std::string_view item = bytes_.substr(start, at_ - start);
    if (at_ < bytes_.size() && bytes_[at_] == ',') {
        ++at_;
    }
    if (keepTrailingBlanks) {
        return std::string(item);
    }
    const auto last = item.find_last_not_of(' ');
    return std::string(item.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

float DataFileReader::numberItem() {
    skipSeparators();
    if (at_ >= bytes_.size()) {
        throw ProgramError{errors::InputPastEnd};
    }
    const std::size_t start = at_;
    while (at_ < bytes_.size() && bytes_[at_] != ' ' && bytes_[at_] != ',' &&
           !isRecordEnd(bytes_[at_])) {
        ++at_;
    }
    const std::string_view item = bytes_.substr(start, at_ - start);
    // Blanks after a number belong to its delimiter: "1 ,5" holds two items.
    while (at_ < bytes_.size() && bytes_[at_] == ' ') {
        ++at_;
    }
    if (at_ < bytes_.size() && bytes_[at_] == ',') {
        ++at_;
    }
    return floatPrefix(item);
}

int readDataFile(std::string_view bytes, AppState& state, const CapacityQuestion& restartAtZero) {
    DataFileReader reader(bytes);
    DataSet& set = state.active();
    for (int slot = XName; slot <= YDecimals; ++slot) {
        set.labels[static_cast<std::size_t>(slot)] = padLabel(reader.textItem());
        state.current().labels[static_cast<std::size_t>(slot)] =
            padRight(state.base().labels[static_cast<std::size_t>(slot)], LabelWidth);
    }
    set.xUpper = labelNumber(set.labels[XUpper]);
    if (set.xUpper == 0.0f) {
        set.xUpper = 250.0f;
    }
    set.yUpper = labelNumber(set.labels[YUpper]);
    if (set.yUpper == 0.0f) {
        set.yUpper = 15.0f;
    }
    // pairCount only ever counts complete pairs, so a file that ends inside a pair keeps
    // the pairs before it and no half-read one.
    set.pairCount = 0;
    int position = 0;
    bool passingOver = false;
    do {
        ++position;
        if (!passingOver && position > MaxPairs) {
            if (restartAtZero()) {
                position = 0;
            } else {
                passingOver = true;
            }
        }
        if (passingOver) {
            position = MaxPairs;
            reader.numberItem();
            reader.numberItem();
        } else {
            const auto at = static_cast<std::size_t>(position);
            set.xValues[at] = reader.numberItem();
            set.yValues[at] = reader.numberItem();
        }
        set.pairCount = static_cast<std::int16_t>(position);
    } while (!reader.atEnd());
    return set.pairCount;
}

std::string labelRecord(std::string_view label) {
    const auto first = label.find_first_not_of(' ');
    const bool quoted = label.find_first_of(",\r\n") != std::string_view::npos ||
                        (first != std::string_view::npos && label[first] == '"');
    if (!quoted) {
        return std::string(label);
    }
    std::string inner(label);
    std::replace(inner.begin(), inner.end(), '"', '\'');
    return '"' + inner + '"';
}

std::string writeDataFile(DataSet& set) {
    std::string out;
    for (int slot = XName; slot <= YDecimals; ++slot) {
        std::string& label = set.labels[static_cast<std::size_t>(slot)];
        if (blankLabel(label)) {
            label = padLabel("-");
            out += '-';
        } else {
            out += labelRecord(label);
        }
        out += CarriageReturn;
    }
    const int pairs = std::clamp<int>(set.pairCount, 0, MaxPairs);
    for (int i = 1; i <= pairs; ++i) {
        const auto at = static_cast<std::size_t>(i);
        out += numberText(set.xValues[at]) + ' ' + CarriageReturn;
        out += numberText(set.yValues[at]) + ' ' + CarriageReturn;
    }
    return out;
}

}  // namespace veltrix
