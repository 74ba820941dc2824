#include "machine/private_ram_disk.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace veltrix {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Prefix = "veltrix-ramdisk-";

std::string runtimeBase() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime != nullptr && *runtime != '\0' ? runtime : "/tmp";
}

// The owner's process id from "veltrix-ramdisk-<pid>-XXXXXX"; 0 for any other name.
pid_t ownerOf(std::string_view name) {
    if (!name.starts_with(Prefix)) {
        return 0;
    }
    name.remove_prefix(Prefix.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (error != std::errc{} || end == name.data() || end == name.data() + name.size() ||
        *end != '-' || pid <= 0) {
        return 0;
    }
    return pid;
}

// A read-only descriptor of the directory with an exclusive lock on it; -1 when it cannot
// be opened or someone else holds the lock.
int lockDirectory(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string makeIn(const std::string& base) {
    std::string pattern = base + "/" + std::string(Prefix) + std::to_string(::getpid()) + "-XXXXXX";
    return ::mkdtemp(pattern.data()) == nullptr ? std::string{} : pattern;
}

}  // namespace

int removeStaleRamDisks(const std::string& base) {
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        const std::string path = it->path().string();
        const pid_t owner = ownerOf(it->path().filename().string());
        struct stat info {};
        if (owner == 0 || ::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != ::geteuid()) {
            continue;
        }
        if (::kill(owner, 0) == 0 || errno != ESRCH) {
            continue;  // the owner lives (or lives under another user)
        }
        const int lock = lockDirectory(path);
        if (lock < 0) {
            continue;
        }
        std::error_code ignored;
        if (fs::remove_all(path, ignored) > 0) {
            ++removed;
        }
        ::close(lock);
    }
    return removed;
}

PrivateRamDisk::PrivateRamDisk() {
    for (const std::string& base : {runtimeBase(), std::string("/tmp")}) {
        removeStaleRamDisks(base);
        path_ = makeIn(base);
        if (!path_.empty()) {
            break;
        }
    }
    if (!path_.empty()) {
        lockFd_ = lockDirectory(path_);
    }
}

PrivateRamDisk::~PrivateRamDisk() {
    if (!path_.empty()) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

}  // namespace veltrix
