// Float arithmetic does not trap: a result beyond single precision is turned into the
// overflow error (6) here, before it can be stored or shown as "inf".
#pragma once

#include <cmath>
#include <initializer_list>

#include "core/program_error.h"

namespace veltrix {

inline void requireFinite(std::initializer_list<float> values) {
    for (const float v : values) {
        if (!std::isfinite(v)) {
            throw ProgramError{errors::Overflow};
        }
    }
}

}  // namespace veltrix
