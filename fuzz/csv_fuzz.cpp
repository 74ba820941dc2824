// Any bytes as a CSV: reading ends with a series or a CsvError, and a series that was read
// writes and reads again to the same labels and the same 32-bit values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "convert/csv_series.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrix::convert;
    if (size == 0) {
        return 0;
    }
    const bool german = (data[0] & 1) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    Series series;
    try {
        series = seriesFromCsv(bytes);
    } catch (const CsvError& e) {
        if (e.line() < 1) {
            std::abort();
        }
        return 0;
    }
    if (series.x.empty() || series.x.size() != series.y.size() || series.x.size() > 300) {
        std::abort();
    }
    Series again;
    try {
        again = seriesFromCsv(seriesToCsv(series, german));
    } catch (const CsvError&) {
        std::abort();
    }
    if (again.x.size() != series.x.size() ||
        std::memcmp(again.x.data(), series.x.data(), series.x.size() * sizeof(float)) != 0 ||
        std::memcmp(again.y.data(), series.y.data(), series.y.size() * sizeof(float)) != 0) {
        std::abort();
    }
    for (int slot = 1; slot <= StoredLabels; ++slot) {
        const auto at = static_cast<std::size_t>(slot);
        if (series.given[at] && again.labels[at] != series.labels[at]) {
            std::abort();
        }
    }
    return 0;
}
