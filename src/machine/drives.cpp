#include "machine/drives.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "machine/machine.h"

namespace veltrix {

namespace {

// A private directory on a memory file system where there is one.
std::string makePrivateRamDisk() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string base = runtime != nullptr && *runtime != '\0' ? runtime : "/tmp";
    std::string pattern = base + "/veltrix-ramdisk-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        pattern = "/tmp/veltrix-ramdisk-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            return {};
        }
    }
    return pattern;
}

}  // namespace

Drives::Drives(const MachineConfig& config) {
    if (!config.ramDiskDirectory.empty()) {
        ramDisk_ = config.ramDiskDirectory;
    } else {
        ramDisk_ = makePrivateRamDisk();
        ownsRamDisk_ = !ramDisk_.empty();
    }
}

Drives::~Drives() {
    if (ownsRamDisk_) {
        std::error_code ignored;
        std::filesystem::remove_all(ramDisk_, ignored);
    }
}

}  // namespace veltrix
