// Drive letters mapped to host directories, with DOS file semantics.
#pragma once

#include <string>

namespace veltrix {

struct MachineConfig;

class Drives {
public:
    explicit Drives(const MachineConfig& config);
    ~Drives();
    Drives(const Drives&) = delete;
    Drives& operator=(const Drives&) = delete;

    // Host directory of the RAM disk.
    const std::string& ramDiskDirectory() const { return ramDisk_; }

private:
    std::string ramDisk_;
    bool ownsRamDisk_ = false;
};

}  // namespace veltrix
