#include "graph/table_number_input.h"

#include <cmath>
#include <limits>

#include "core/number_text.h"
#include "core/program_error.h"

namespace veltrix {

float typedValue(std::string_view text) {
    const double value = numberValue(text);
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw ProgramError{errors::Overflow};
    }
    return static_cast<float>(value);
}

}  // namespace veltrix
