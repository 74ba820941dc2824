// Any bytes as a data file: loading ends normally or with one of the reader's error
// numbers, and what loaded writes and loads again to the same pairs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/app_state.h"
#include "core/program_error.h"
#include "shell/data_file_format.h"

namespace {

std::string_view pairRecords(std::string_view bytes) {
    std::size_t at = 0;
    for (int record = 0; record < 16; ++record) {
        at = bytes.find('\r', at) + 1;
    }
    return bytes.substr(at);
}

}  // namespace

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
    const std::string written = writeDataFile(state.base());
    AppState again;
    initialiseAppState(again, CalendarDate{});
    if (readDataFile(written, again, [] { return false; }) != state.base().pairCount) {
        std::abort();
    }
    if (pairRecords(writeDataFile(again.base())) != pairRecords(written)) {
        std::abort();
    }
    return 0;
}
