// The whole program on a pseudo-terminal, ended from outside: SIGTERM, SIGHUP, SIGINT or a
// terminal that goes away. Each time its private RAM-disk directory goes with it and the
// caller sees the signal that ended it.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace veltrix {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool holdsRamDisk(const fs::path& base) {
    for (const auto& e : fs::directory_iterator(base)) {
        if (e.path().filename().string().starts_with("veltrix-ramdisk-")) {
            return true;
        }
    }
    return false;
}

// Reads what the program wrote, so that it never blocks on a full terminal.
void drain(int master) {
    char buf[4096];
    pollfd p{master, POLLIN, 0};
    while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) != 0 &&
           ::read(master, buf, sizeof buf) > 0) {
    }
}

enum class Ending { Term, Hangup, Interrupt, TerminalGone };

TEST(EndingSignals, TheRamDiskDirectoryGoesOnEveryEnd) {
    const std::string program = std::string(VELTRIX_BINARY_DIR) + "/tools/veltrix";
    ASSERT_TRUE(fs::exists(program));
    for (const Ending ending :
         {Ending::Term, Ending::Hangup, Ending::Interrupt, Ending::TerminalGone}) {
        SCOPED_TRACE(static_cast<int>(ending));
        char basePattern[] = "/tmp/veltrix-ending-run-XXXXXX";
        char startPattern[] = "/tmp/veltrix-ending-dir-XXXXXX";
        const fs::path base = ::mkdtemp(basePattern);
        const fs::path start = ::mkdtemp(startPattern);
        fs::copy_file(fs::path(VELTRIX_SOURCE_DIR) / "tests" / "scenarios" / "VEL-DAT.dat",
                      start / "VEL-DAT.dat");
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        int master = -1;
        const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::chdir(start.c_str()) != 0) {
                ::_exit(127);
            }
            ::setenv("XDG_RUNTIME_DIR", base.c_str(), 1);
            ::setenv("TERM", "xterm", 1);
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const auto giveUp = std::chrono::steady_clock::now() + 20s;
        while (!holdsRamDisk(base) && std::chrono::steady_clock::now() < giveUp) {
            drain(master);
            std::this_thread::sleep_for(10ms);
        }
        ASSERT_TRUE(holdsRamDisk(base));
        // Up at its menu, waiting for a key.
        for (int i = 0; i < 50; ++i) {
            drain(master);
            std::this_thread::sleep_for(10ms);
        }
        switch (ending) {
            case Ending::Term:
                ::kill(child, SIGTERM);
                break;
            case Ending::Hangup:
                ::kill(child, SIGHUP);
                break;
            case Ending::Interrupt:
                ::kill(child, SIGINT);
                break;
            case Ending::TerminalGone:
                ::close(master);
                master = -1;
                break;
        }
        int status = 0;
        pid_t done = 0;
        while ((done = ::waitpid(child, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < giveUp) {
            if (master >= 0) {
                drain(master);
            }
            std::this_thread::sleep_for(10ms);
        }
        if (done == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << "the program did not end";
        }
        const int expected = ending == Ending::Term        ? SIGTERM
                             : ending == Ending::Interrupt ? SIGINT
                                                           : SIGHUP;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == expected) << status;
        EXPECT_FALSE(holdsRamDisk(base));
        if (master >= 0) {
            ::close(master);
        }
        fs::remove_all(base);
        fs::remove_all(start);
    }
}

}  // namespace
}  // namespace veltrix
