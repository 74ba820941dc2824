#include "eval/least_squares.h"

#include <cmath>
#include <initializer_list>

#include "core/program_error.h"
#include "eval/overflow_guard.h"
#include "eval/regression_result.h"
#include "ui/ui.h"

namespace veltrix {

namespace {

struct Sums {
    float n = 0;
    float x = 0, y = 0, xx = 0, yy = 0, xy = 0;
};

float at(const WorkVector& v, int i) {
    return v[static_cast<std::size_t>(i)];
}

bool allEqual(const WorkVector& v, int first, int last) {
    for (int i = first + 1; i <= last; ++i) {
        if (at(v, i) != at(v, first)) {
            return false;
        }
    }
    return true;
}

// Single precision overflows where the original calculation stopped with an overflow.

Sums sumsOf(const WorkVector& x, const WorkVector& y, int first, int last) {
    if (last <= first || allEqual(x, first, last)) {
        // The slope's denominator is zero (rounding may hide that, so the values decide).
        throw ProgramError{errors::DivisionByZero};
    }
    Sums s;
    s.n = static_cast<float>(last - first + 1);
    for (int i = first; i <= last; ++i) {
        const float xi = at(x, i);
        const float yi = at(y, i);
        s.x += xi;
        s.y += yi;
        s.xx += xi * xi;
        s.yy += yi * yi;
        s.xy += xi * yi;
    }
    requireFinite({s.x, s.y, s.xx, s.yy, s.xy});
    return s;
}

StraightLine lineFrom(const Sums& s, bool yAllEqual, float y) {
    StraightLine line;
    if (yAllEqual) {
        // Exactly flat: the sums would leave a rounding residue in the slope, and a
        // half-life or an intersection computed from it would be pure noise.
        line.intercept = y;
        return line;
    }
    line.slope = (s.xy - (s.x / s.n) * s.y) / (s.xx - s.x * (s.x / s.n));
    line.intercept = (s.y - line.slope * s.x) / s.n;
    requireFinite({line.slope, line.intercept});
    return line;
}

void setCorrelation(StraightLine& line, bool yAllEqual, float numerator, float denominator) {
    // A spread that rounding left at zero or below has no correlation either.
    if (yAllEqual || !(denominator > 0)) {
        line.correlationDefined = false;
        line.correlation = 0;
        return;
    }
    line.correlation = numerator / denominator;
    requireFinite({line.correlation});
}

}  // namespace

StraightLine leastSquaresLine(const WorkVector& x, const WorkVector& y, int first, int last) {
    const Sums s = sumsOf(x, y, first, last);
    const bool flat = allEqual(y, first, last);
    StraightLine line = lineFrom(s, flat, at(y, first));
    const float spreadX = std::sqrt((s.xx - s.x * (s.x / s.n)) / (s.n - 1.0f));
    const float varianceY = (s.yy - s.y * (s.y / s.n)) / (s.n - 1.0f);
    requireFinite({spreadX, varianceY});
    const float spreadY = varianceY > 0 ? std::sqrt(varianceY) : 0.0f;
    setCorrelation(line, flat, line.slope * spreadX, spreadY);
    return line;
}

StraightLine zoneLine(const DataSet& set, int left, int right) {
    const Sums s = sumsOf(set.xValues, set.yValues, left, right);
    const bool flat = allEqual(set.yValues, left, right);
    StraightLine line = lineFrom(s, flat, at(set.yValues, left));
    const float numerator = s.n * s.xy - s.x * s.y;
    const float product = (s.n * s.xx - s.x * s.x) * (s.n * s.yy - s.y * s.y);
    requireFinite({numerator, product});
    setCorrelation(line, flat, numerator, std::sqrt(std::fabs(product)));
    return line;
}

void fitStraightLine(Ui& ui, int mode, int first, int last, float& slope, float& intercept) {
    const StraightLine line = leastSquaresLine(ui.app.workX, ui.app.workY, first, last);
    slope = line.slope;
    intercept = line.intercept;
    if (mode != fitMode::Silent) {
        showRegressionResult(ui, line);
    }
}

}  // namespace veltrix
