#include "eval/line_method_geometry.h"

#include <cmath>

#include "core/program_error.h"
#include "eval/overflow_guard.h"

namespace veltrix {

float roundHalfUp2(float value) {
    return std::floor(value * 100.0f + 0.5f) / 100.0f;
}

float intersectionX(const StraightLine& a, const StraightLine& b) {
    if (a.slope == b.slope) {
        throw ProgramError{errors::DivisionByZero};
    }
    return (a.intercept - b.intercept) / (b.slope - a.slope);
}

ResultPoint lineMethodResult(const std::array<StraightLine, 3>& lines, int lineCount) {
    const StraightLine& first = lines[0];
    const StraightLine& last = lines[static_cast<std::size_t>(lineCount - 1)];
    float x = intersectionX(lines[0], lines[1]);
    if (lineCount == 3) {
        x = (x + intersectionX(lines[1], lines[2])) / 2.0f;
    }
    ResultPoint p;
    p.x = roundHalfUp2(x);
    p.y = roundHalfUp2(
        ((first.slope * p.x + first.intercept) + (last.slope * p.x + last.intercept)) / 2.0f);
    requireFinite({p.x, p.y});
    return p;
}

}  // namespace veltrix
