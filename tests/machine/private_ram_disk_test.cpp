// The RAM disk's private directory: made on start, gone on every end the program sees, and
// the ones that killed runs left behind cleared at the next start, but never one in use.
#include "machine/private_ram_disk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace veltrix {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(PrivateRamDisk, StaleDirectoriesGoAtTheNextStartAndTheOwnAtTheEnd) {
    char pattern[] = "/tmp/veltrix-runtime-XXXXXX";
    const fs::path base = ::mkdtemp(pattern);
    const std::string dead = std::to_string(endedProcess());
    const std::string alive = std::to_string(::getpid());
    const fs::path stale = base / ("veltrix-ramdisk-" + dead + "-aaaaaa");
    const fs::path inUse = base / ("veltrix-ramdisk-" + alive + "-bbbbbb");
    const fs::path locked = base / ("veltrix-ramdisk-" + dead + "-cccccc");
    const fs::path foreign = base / "veltrix-ramdisk-dddddd";
    for (const fs::path& dir : {stale, inUse, locked, foreign}) {
        fs::create_directories(dir);
        std::ofstream(dir / "BILD1.pie") << "x";
    }
    // A run whose id was taken over still holds its lock.
    const int lock = ::open(locked.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedValue = saved != nullptr ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", base.c_str(), 1);
    fs::path own;
    {
        PrivateRamDisk ramDisk;
        own = ramDisk.path();
        EXPECT_EQ(own.parent_path(), base);
        EXPECT_TRUE(own.filename().string().starts_with("veltrix-ramdisk-" + alive + "-"));
        EXPECT_TRUE(fs::is_directory(own));
        EXPECT_FALSE(fs::exists(stale));
        EXPECT_TRUE(fs::exists(inUse / "BILD1.pie"));
        EXPECT_TRUE(fs::exists(locked / "BILD1.pie"));
        EXPECT_TRUE(fs::exists(foreign / "BILD1.pie"));
        // A second run beside this one leaves it alone.
        EXPECT_EQ(removeStaleRamDisks(base.string()), 0);
        EXPECT_TRUE(fs::is_directory(own));
        std::ofstream(own / "BILD2.pie") << "page";
    }
    EXPECT_FALSE(fs::exists(own));
    if (saved != nullptr) {
        ::setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    ::close(lock);
    fs::remove_all(base);
}

}  // namespace
}  // namespace veltrix
