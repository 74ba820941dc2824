#include "core/real_conversions.h"

#include <cmath>

#include "core/program_error.h"

namespace veltrix {

namespace {

std::int16_t checked16(double whole) {
    // Written so that NaN fails as well.
    if (!(whole >= -32768.0 && whole <= 32767.0)) {
        throw ProgramError{errors::Overflow};
    }
    return static_cast<std::int16_t>(whole);
}

}  // namespace

double roundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction < 0.5) {
        return below;
    }
    if (fraction > 0.5) {
        return below + 1.0;
    }
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

std::int16_t roundToInt16(double value) {
    return checked16(roundHalfEven(value));
}

std::int16_t integerPart16(double value) {
    return checked16(std::floor(value));
}

std::int16_t truncate16(double value) {
    return checked16(std::trunc(value));
}

}  // namespace veltrix
