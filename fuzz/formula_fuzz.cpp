// Any text as a term: the evaluator must come back with a finite number, or with 0 and the
// text marked by a leading "%", and must never crash or hang.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formula/expression_evaluator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string term(reinterpret_cast<const char*>(data), size);
    std::string text = term;
    double result = 0.0;
    veltrix::evaluateTerm(text, result);
    const bool failed = text.size() == term.size() + 1 && text[0] == '%' &&
                        text.compare(1, std::string::npos, term) == 0;
    if (failed ? result != 0.0 : (text != term || !std::isfinite(result))) {
        std::abort();
    }
    return 0;
}
