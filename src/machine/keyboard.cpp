#include "machine/keyboard.h"

#include <cctype>
#include <string_view>

namespace veltrix {

std::string extendedKey(int scanCode) {
    std::string key(1, '\0');
    key += static_cast<char>(scanCode);
    return key;
}

namespace scan {

namespace {
// Rows of the US layout with the scan code of their first key.
struct LayoutRow {
    std::string_view keys;
    int firstScan;
};
constexpr LayoutRow kAltRows[] = {
    {"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}, {"1234567890", 120}};
}  // namespace

int altScanCode(char letterOrDigit) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(letterOrDigit)));
    for (const auto& row : kAltRows) {
        const auto pos = row.keys.find(c);
        if (pos != std::string_view::npos) {
            return row.firstScan + static_cast<int>(pos);
        }
    }
    return 0;
}

char altLetter(int scanCode) {
    for (const auto& row : kAltRows) {
        const int index = scanCode - row.firstScan;
        if (index >= 0 && index < static_cast<int>(row.keys.size())) {
            return row.keys[static_cast<std::size_t>(index)];
        }
    }
    return 0;
}

}  // namespace scan

bool KeyboardQueue::push(std::string key) {
    if (keys_.size() >= KeyQueueSize) {
        return false;
    }
    keys_.push_back(std::move(key));
    return true;
}

std::string KeyboardQueue::pop() {
    if (keys_.empty()) {
        return {};
    }
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

void KeyboardQueue::stuff(std::string_view text) {
    keys_.clear();
    for (std::size_t i = 0; i < text.size() && keys_.size() < KeyQueueSize; ++i) {
        if (text[i] == '\0' && i + 1 < text.size()) {
            keys_.push_back(extendedKey(static_cast<unsigned char>(text[i + 1])));
            ++i;
        } else {
            keys_.emplace_back(1, text[i]);
        }
    }
}

}  // namespace veltrix
