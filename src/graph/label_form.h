// Where the fields of the label form stand and which label slot each one edits.
#pragma once

#include <array>

#include "core/app_state.h"

namespace veltrix {

struct LabelField {
    int row;
    int column;
    LabelSlot slot;
};

inline constexpr int LabelFieldCount = 14;

// Positions 1..14 (index 0 unused): the left column of texts, then decimals and bounds.
inline constexpr std::array<LabelField, LabelFieldCount + 1> labelFields = {{
    {0, 0, XName},
    {9, 29, Title},
    {10, 29, Date},
    {12, 29, ExtraText1},
    {13, 29, ExtraText2},
    {15, 29, XName},
    {16, 29, XUnit},
    {18, 29, YName},
    {19, 29, YUnit},
    {12, 63, XDecimals},
    {13, 63, YDecimals},
    {15, 63, XLower},
    {16, 63, XUpper},
    {18, 63, YLower},
    {19, 63, YUpper},
}};

// The position whose field holds the cell, or 0.
int labelFieldAt(int row, int column);

}  // namespace veltrix
