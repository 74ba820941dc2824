// Runs a check in a child process as the unprivileged user "nobody" (65534) when the tests
// run as root, who ignores file permissions; as an ordinary user the child keeps its user.
// The child's result is its exit status (0..255), so the check returns a small number such
// as an error number; -1 when the child could not run or died.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>

namespace veltrix {

inline int runUnprivileged(const std::function<int()>& check) {
    const pid_t child = ::fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        constexpr uid_t Nobody = 65534;
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(Nobody, Nobody, Nobody) != 0 ||
             ::setresuid(Nobody, Nobody, Nobody) != 0)) {
            ::_exit(255);
        }
        int result = 254;
        try {
            result = check();
        } catch (...) {
        }
        ::_exit(result);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace veltrix
