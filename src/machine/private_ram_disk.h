// The RAM disk's private directory, on a memory file system where there is one. Its name
// carries the owner's process id and the owner keeps a lock on it while it runs, so that a
// later start can tell a directory left by a killed run from one still in use.
#pragma once

#include <string>

namespace veltrix {

class PrivateRamDisk {
  public:
    // Creates the directory under $XDG_RUNTIME_DIR (else /tmp), after clearing away the
    // ones that runs which no longer live left there; path() is empty when none could be
    // made.
    PrivateRamDisk();
    // Removes the directory with everything in it.
    ~PrivateRamDisk();
    PrivateRamDisk(const PrivateRamDisk&) = delete;
    PrivateRamDisk& operator=(const PrivateRamDisk&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
    int lockFd_ = -1;
};

// Removes the RAM-disk directories in `base` that belong to this user and whose owning run
// no longer lives (no such process, and no one holds the lock). Returns how many.
int removeStaleRamDisks(const std::string& base);

}  // namespace veltrix
