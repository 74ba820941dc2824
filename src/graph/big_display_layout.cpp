#include "graph/big_display_layout.h"

#include <cmath>

#include "core/cp437.h"

namespace veltrix {

namespace {

constexpr char FullBlock = '\xDB';  // █
constexpr char HalfBlock = '\xDD';  // ▌

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

int glyphOfCharacter(char c) {
    if (c >= '0' && c <= '9') {
        return FirstDigitGlyph + (c - '0');
    }
    if (c == 'E') {
        return LetterEGlyph;
    }
    return BlankGlyph;
}

std::vector<GlyphPlacement> bigValueGlyphs(std::string_view formatted, int count, int shift) {
    const std::size_t size = formatted.size();
    const std::size_t n =
        static_cast<std::size_t>(count) < size ? static_cast<std::size_t>(count) : size;
    const std::string_view shown = formatted.substr(size - n);
    std::vector<GlyphPlacement> out;
    bool afterPoint = false;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        if (shown[k] == '.') {
            afterPoint = true;
            continue;
        }
        const int i = static_cast<int>(k) + 1;
        out.push_back({glyphOfCharacter(shown[k]), 11 * i - 1 + shift - (afterPoint ? 7 : 0)});
    }
    return out;
}

XUnitMark xUnitMark(const DataSet& set) {
    const std::string& unit = set.labels[XUnit];
    XUnitMark mark = XUnitMark::None;
    if (contains(unit, "ml")) {
        mark = XUnitMark::Millilitre;
    }
    if (contains(unit, "nm")) {
        mark = XUnitMark::Nanometre;
    }
    if (set.labels[XName] == "Titrationsg.") {
        mark = XUnitMark::TitrationDegree;
    }
    if (contains(unit, " s")) {
        mark = XUnitMark::Seconds;
    }
    return mark;
}

std::vector<SymbolPlacement> yUnitSymbols(std::string_view yUnit) {
    using namespace big_symbol;
    std::vector<SymbolPlacement> out;
    if (contains(yUnit, "pH")) {
        out.push_back({&P, 16, 60});
        out.push_back({&H, 13, 68});
    }
    if (contains(yUnit, " V") || contains(yUnit, "mV")) {
        if (contains(yUnit, "mV")) {
            out.push_back({&M, 16, 58});
        }
        out.push_back({&V, 13, 68});
    }
    if (contains(yUnit, " A") || contains(yUnit, "mA")) {
        if (contains(yUnit, "mA")) {
            out.push_back({&M, 16, 58});
        }
        out.push_back({&A, 13, 69});
    }
    if (contains(yUnit, "mS") || contains(yUnit, "µS"_cp)) {
        out.push_back({contains(yUnit, "mS") ? &M : &Micro, 16, 58});
        out.push_back({&S, 13, 69});
    }
    if (contains(yUnit, "°C"_cp)) {
        out.push_back({&DegreeC, 12, 62});
    }
    if (contains(yUnit, " K")) {
        out.push_back({&K, 13, 62});
    }
    if (contains(yUnit, " %")) {
        out.push_back({&Percent, 12, 62});
    }
    if (contains(yUnit, " g")) {
        out.push_back({&G, 16, 73});
    }
    if (contains(yUnit, " s")) {
        out.push_back({&Seconds, 13, 66});
    }
    return out;
}

std::vector<SymbolPlacement> xUnitSymbols(XUnitMark mark) {
    using namespace big_symbol;
    switch (mark) {
        case XUnitMark::Millilitre:
            return {{&Millilitre, 2, 61}};
        case XUnitMark::Nanometre:
            return {{&Nanometre, 5, 61}};
        case XUnitMark::TitrationDegree:
            return {{&TitrationDegree, 4, 66}};
        case XUnitMark::Seconds:
            return {{&Seconds, 4, 66}};
        case XUnitMark::None:
            break;
    }
    return {};
}

int xDecimalMarkColumn(int decimals) {
    switch (decimals) {
        case 1:
            return 41;
        case 2:
            return 30;
        case 3:
            return 19;
        default:
            return 0;
    }
}

int yDecimalMarkColumn(int decimals) {
    // The y digits stand in the same columns as the x digits.
    return xDecimalMarkColumn(decimals);
}

std::string valueBarText(float y, float range) {
    std::string bar(2, FullBlock);
    int full = 0;
    bool half = false;
    if (range != 0.0f && y > 0.0f) {
        if (y > range) {
            full = ValueBarCells;
        } else {
            const float d = y / range * 4900.0f + 35.0f;
            full = static_cast<int>(std::floor(d / 70.0f));
            const int fraction =
                static_cast<int>(std::floor(d - 70.0f * static_cast<float>(full) + 0.35f));
            half = full != 0 && fraction > 35;
        }
    }
    if (full > ValueBarCells) {
        full = ValueBarCells;
    }
    bar.append(static_cast<std::size_t>(full), FullBlock);
    if (half && full < ValueBarCells) {
        bar.push_back(HalfBlock);
    }
    bar.resize(2 + ValueBarCells, ' ');
    return bar;
}

}  // namespace veltrix
