// Any bytes as a settings file: reading ends normally or with one of the reader's error
// numbers, and records read are written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/program_error.h"
#include "shell/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace veltrix;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SettingsRecords records{};
    try {
        records = parseSettingsRecords(bytes);
    } catch (const ProgramError& e) {
        if (e.number() != errors::InputPastEnd && e.number() != errors::Overflow &&
            e.number() != SettingsTypeMismatch) {
            std::abort();
        }
        return 0;
    }
    if (parseSettingsRecords(formatSettingsRecords(records)) != records) {
        std::abort();
    }
    return 0;
}
