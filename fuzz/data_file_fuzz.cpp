// Any bytes as a data file: loading ends normally or with one of the reader's error
// numbers, and what loaded writes and loads again to the same pairs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/app_state.h"
#include "core/program_error.h"
#include "shell/data_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrix;
    if (size == 0) {
        return 0;
    }
    // The first byte answers the capacity questions, one bit each.
    const unsigned answers = data[0];
    int asked = 0;
    const CapacityQuestion question = [&] { return ((answers >> (asked++ % 8)) & 1U) != 0; };
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    AppState state;
    initialiseAppState(state, CalendarDate{});
    try {
        readDataFile(bytes, state, question);
    } catch (const ProgramError& e) {
        if (e.number() != errors::InputPastEnd && e.number() != errors::StringTooLong &&
            e.number() != errors::Overflow) {
            std::abort();
        }
        return 0;
    }
    if (state.base().pairCount < 1 || state.base().pairCount > MaxPairs) {
        return 0;
    }
    // A file the program wrote loads again with the same 32-bit values. (The first load
    // may round: the file keeps seven significant digits, as the sibling programs write.)
    const std::string written = writeDataFile(state.base());
    AppState again;
    initialiseAppState(again, CalendarDate{});
    if (readDataFile(written, again, [] { return false; }) != state.base().pairCount) {
        std::abort();
    }
    const std::string rewritten = writeDataFile(again.base());
    AppState third;
    initialiseAppState(third, CalendarDate{});
    if (readDataFile(rewritten, third, [] { return false; }) != again.base().pairCount) {
        std::abort();
    }
    for (int i = 1; i <= third.base().pairCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (std::memcmp(&third.base().xValues[at], &again.base().xValues[at], sizeof(float)) != 0 ||
            std::memcmp(&third.base().yValues[at], &again.base().yValues[at], sizeof(float)) != 0) {
            std::abort();
        }
    }
    return 0;
}
