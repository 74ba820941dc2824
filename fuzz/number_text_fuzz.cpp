// Any text read as a number, and any double or float written as a number text: reading must
// stop cleanly or report an overflow, and every finite number's text must read back close.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/number_text.h"
#include "core/program_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        if (!std::isfinite(veltrix::numberValue(text))) {
            std::abort();
        }
    } catch (const veltrix::ProgramError& e) {
        if (e.number() != veltrix::errors::Overflow) {
            std::abort();
        }
    }
    if (size >= sizeof(double)) {
        double value = 0.0;
        std::memcpy(&value, data, sizeof value);
        // Rounded to 16 digits, the largest doubles lie beyond the range and read as overflow.
        if (std::isfinite(value) && std::fabs(value) < 1.7976931348623e308) {
            const double back = veltrix::numberValue(veltrix::numberText(value));
            if (std::fabs(back - value) > 1e-15 * std::fabs(value)) {
                std::abort();
            }
        }
        float single = 0.0f;
        std::memcpy(&single, data, sizeof single);
        if (std::isfinite(single)) {
            const double back = veltrix::numberValue(veltrix::numberText(single));
            if (std::fabs(back - single) > 1e-6 * std::fabs(single)) {
                std::abort();
            }
        }
    }
    return 0;
}
