// Any text as a conversion term over a base data set with awkward values: the conversion
// must end with every converted value finite, the failing pair 0 and the pairs after it
// untouched, and must never crash or hang.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/app_state.h"
#include "eval/term_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string term(reinterpret_cast<const char*>(data), size);
    static constexpr float base[] = {0.0f, -1.5f, 3e38f, 1e-38f, 42.0f, -3e38f, 0.5f};
    constexpr int n = sizeof base / sizeof base[0];
    constexpr float untouched = 12345.0f;
    veltrix::AppState app;
    app.sets[1].pairCount = n;
    for (int i = 1; i <= n; ++i) {
        app.sets[1].yValues[i] = base[i - 1];
        app.sets[2].yValues[i] = untouched;
    }
    const auto outcome = veltrix::convertValuesByTerm(app, term, veltrix::TermDirection::Y);
    using Kind = veltrix::TermConversionOutcome::Kind;
    const int converted = outcome.kind == Kind::Converted ? n
                          : outcome.kind == Kind::Failed  ? outcome.failedPair - 1
                                                          : 0;
    for (int i = 1; i <= n; ++i) {
        const float y = app.sets[2].yValues[i];
        const bool ok = i <= converted                                            ? std::isfinite(y)
                        : outcome.kind == Kind::Failed && i == outcome.failedPair ? y == 0.0f
                                                                                  : y == untouched;
        if (!ok) {
            std::abort();
        }
    }
    return 0;
}
