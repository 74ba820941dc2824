#include "eval/conversion_formulas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "core/program_error.h"
#include "core/text_helpers.h"
#include "eval/overflow_guard.h"

namespace veltrix {

namespace {

constexpr float LogFloor = 1E-30f;
constexpr float SquareFloor = 1E-15f;

// The first k characters of a label as stored, its leading and filling blanks counted.
std::string firstOf(const DataSet& set, LabelSlot slot, std::size_t k) {
    return padRight(set.labels[slot], LabelWidth).substr(0, k);
}

void setLabel(DataSet& set, LabelSlot slot, const std::string& text) {
    set.labels[slot] = padLabel(text);
}

float naturalLog(float v, std::int16_t& report) {
    if (v < LogFloor) {
        v = LogFloor;
        report = RaisedToLogFloor;
    }
    return std::log(v);
}

float reciprocal(float v, std::int16_t& report) {
    if (v < LogFloor) {
        v = LogFloor;
        report = RaisedToLogFloor;
    }
    return 1.0f / v;
}

float reciprocalSquare(float v, std::int16_t& report) {
    if (v < SquareFloor) {
        v = SquareFloor;
        report = RaisedToSquareFloor;
    }
    return 1.0f / (v * v);
}

// The labels of a logarithm, reciprocal or reciprocal square of the named coordinate.
void setTransformLabels(AppState& app, int kind, LabelSlot name, LabelSlot unit) {
    const DataSet& bd = app.sets[1];
    DataSet& ad = app.sets[2];
    switch (kind) {
        case 2:
            setLabel(ad, name, "ln(" + firstOf(bd, name, 8) + ")");
            setLabel(ad, unit, "      -     ");
            break;
        case 3:
            setLabel(ad, name, "1 / " + firstOf(bd, name, 8));
            setLabel(ad, unit, "1 / " + firstOf(bd, unit, 8));
            break;
        case 4:
            setLabel(ad, name, "1/" + firstOf(bd, name, 8) + "^2");
            setLabel(ad, unit, "1/" + firstOf(bd, unit, 8) + "^2");
            break;
        default:
            break;
    }
}

// A result beyond the single-precision range is an overflow (error 6), found before
// anything is written, so AD never holds an infinity.
// Slopes of neighbouring pairs of BD against the given x into AD; pairs with equal x keep
// their y.
void differenceQuotients(AppState& app, const std::array<float, MaxPairs + 1>& xs,
                         std::int16_t& report) {
    const DataSet& bd = app.sets[1];
    DataSet& ad = app.sets[2];
    const int n = bd.pairCount;
    std::array<float, MaxPairs + 1> slopes{};
    bool equalX = false;
    for (int k = 1; k < n; ++k) {
        requireFinite({xs[k]});
        if (bd.xValues[k + 1] == bd.xValues[k]) {
            equalX = true;
        } else {
            slopes[k] = (bd.yValues[k + 1] - bd.yValues[k]) / (bd.xValues[k + 1] - bd.xValues[k]);
            requireFinite({slopes[k]});
        }
    }
    for (int k = 1; k < n; ++k) {
        ad.xValues[k] = xs[k];
        if (bd.xValues[k + 1] != bd.xValues[k]) {
            ad.yValues[k] = slopes[k];
        }
    }
    if (equalX) {
        report = EqualNeighbourX;
    }
    ad.pairCount = static_cast<std::int16_t>(n > 1 ? n - 1 : 0);
}

}  // namespace

void fixedConversion(AppState& app, int key, float m, float n, std::int16_t& report) {
    const DataSet& bd = app.sets[1];
    DataSet& ad = app.sets[2];
    const int count = bd.pairCount;
    const bool onY = key <= 4;
    const auto& from = onY ? bd.yValues : bd.xValues;
    auto& to = onY ? ad.yValues : ad.xValues;
    const int kind = onY ? key : key - 4;
    // The floors keep the other conversions in range; m and n are the user's.
    if (kind == 1) {
        for (int i = 1; i <= count; ++i) {
            requireFinite({from[i] * m + n});
        }
    }
    ad.pairCount = bd.pairCount;
    for (int i = 1; i <= count; ++i) {
        switch (kind) {
            case 1:
                to[i] = from[i] * m + n;
                break;
            case 2:
                to[i] = naturalLog(from[i], report);
                break;
            case 3:
                to[i] = reciprocal(from[i], report);
                break;
            case 4:
                to[i] = reciprocalSquare(from[i], report);
                break;
            default:
                break;
        }
        // The y conversions other than the linear one take the x values along.
        if (onY && kind != 1) {
            ad.xValues[i] = bd.xValues[i];
        }
    }
    if (kind == 1) {
        for (const LabelSlot slot : {XName, XUnit, YName, YUnit}) {
            ad.labels[slot] = bd.labels[slot];
        }
    } else if (onY) {
        setTransformLabels(app, kind, YName, YUnit);
    } else {
        setTransformLabels(app, kind, XName, XUnit);
    }
}

void exchangeXAndY(AppState& app) {
    DataSet& ad = app.sets[2];
    for (int i = 1; i <= ad.pairCount; ++i) {
        std::swap(ad.xValues[i], ad.yValues[i]);
    }
    std::swap(ad.labels[XName], ad.labels[YName]);
    std::swap(ad.labels[XUnit], ad.labels[YUnit]);
}

void exchangeDataSets(AppState& app) {
    DataSet& bd = app.sets[1];
    DataSet& ad = app.sets[2];
    const int larger = std::max<int>(bd.pairCount, ad.pairCount);
    for (int i = 1; i <= larger; ++i) {
        std::swap(bd.xValues[i], ad.xValues[i]);
        std::swap(bd.yValues[i], ad.yValues[i]);
    }
    std::swap(bd.pairCount, ad.pairCount);
    for (const LabelSlot slot : {XName, XUnit, YName, YUnit}) {
        std::swap(bd.labels[slot], ad.labels[slot]);
    }
}

void slopesByDifferences(AppState& app, std::int16_t& report) {
    const DataSet& bd = app.sets[1];
    std::array<float, MaxPairs + 1> means{};
    for (int k = 1; k < bd.pairCount; ++k) {
        means[k] = (bd.yValues[k + 1] + bd.yValues[k]) / 2.0f;
    }
    differenceQuotients(app, means, report);
}

void slopesAgainstSquaredY(AppState& app, std::int16_t& report) {
    const DataSet& bd = app.sets[1];
    std::array<float, MaxPairs + 1> squares{};
    for (int k = 1; k < bd.pairCount; ++k) {
        const float mean = (bd.yValues[k + 1] + bd.yValues[k]) / 2.0f;
        squares[k] = mean * mean;
    }
    differenceQuotients(app, squares, report);
}

void prepareParabolaSlopes(AppState& app) {
    const DataSet& bd = app.sets[1];
    DataSet& ad = app.sets[2];
    const int n = bd.pairCount;
    for (int k = 1; k <= n - 4; ++k) {
        ad.xValues[k] = bd.yValues[k + 2];
    }
    ad.pairCount = static_cast<std::int16_t>(n >= 5 ? n - 4 : 0);
}

void setSlopeLabels(AppState& app, bool squared) {
    const DataSet& bd = app.sets[1];
    DataSet& ad = app.sets[2];
    if (squared) {
        setLabel(ad, XName, firstOf(bd, YName, 8) + " ^2 ");
    } else {
        ad.labels[XName] = bd.labels[YName];
    }
    ad.labels[XUnit] = bd.labels[YUnit];
    setLabel(ad, YName, firstOf(bd, YName, 6) + "/" + firstOf(bd, XName, 5));
    setLabel(ad, YUnit, firstOf(bd, YUnit, 6) + "/" + firstOf(bd, XUnit, 5));
}

}  // namespace veltrix
