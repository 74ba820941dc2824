// The numbers of the line methods once the zones are fitted: where consecutive lines
// cross, the inflection or intersection point, and its rounding to two decimals.
#pragma once

#include <array>

#include "eval/least_squares.h"

namespace veltrix {

struct ResultPoint {
    float x = 0;
    float y = 0;
};

// floor(v * 100 + 0.5) / 100 in single precision: 2.125 gives 2.13, -2.125 gives -2.12.
float roundHalfUp2(float value);

// The x where two lines cross; equal slopes raise error 11.
float intersectionX(const StraightLine& a, const StraightLine& b);

// Lines 1..lineCount (2 or 3) in lines[0..]: the intersection (2) or the mean of the two
// intersections (3) as x; y the mean of the first and the last line there; both rounded.
// A result beyond the single-precision range raises error 6.
ResultPoint lineMethodResult(const std::array<StraightLine, 3>& lines, int lineCount);

}  // namespace veltrix
