// The arithmetic of the conversion dialog: each conversion reads the base data set BD and
// writes the current data set AD, pairs and the label slots it names, nothing else. A
// result beyond the 32-bit range raises error 6 before anything is written.
#pragma once

#include <cstdint>

#include "core/app_state.h"

namespace veltrix {

// What a conversion reports afterwards; the last one set counts.
enum ConversionReport : std::int16_t {
    NothingToReport = 0,
    RaisedToLogFloor = 1,     // a base value was raised to 1E-30
    RaisedToSquareFloor = 2,  // a base value was raised to 1E-15
    EqualNeighbourX = 4,      // two neighbouring pairs had the same x
};

// Keys 1..8: linear (m, n used by 1 and 5 only), natural logarithm, reciprocal and
// reciprocal square of the y (keys 1..4) or the x values (keys 5..8).
void fixedConversion(AppState& app, int key, float m, float n, std::int16_t& report);

// Key 9: x and y of AD exchanged, with their names and units.
void exchangeXAndY(AppState& app);

// Key 0: BD and AD exchange their pairs, counts, names and units.
void exchangeDataSets(AppState& app);

// Key v, method 1: difference quotients against the mean y of each neighbouring pair.
void slopesByDifferences(AppState& app, std::int16_t& report);

// Key q: difference quotients against the squared mean y.
void slopesAgainstSquaredY(AppState& app, std::int16_t& report);

// Key v, method 2: the x values of AD for the slopes by parabolas (the y of BD at the
// middle of each window) and its pair count, N - 4 or 0 below 5 pairs.
void prepareParabolaSlopes(AppState& app);

// Names and units of AD after a slope conversion (key v, or key q when squared).
void setSlopeLabels(AppState& app, bool squared);

}  // namespace veltrix
