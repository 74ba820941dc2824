/*
 * Looks for the spooler command on the search path and runs it as a child process that reads the
 * document from a pipe. Submitting blocks until the child has exited, and succeeds only if the
 * whole document was written and the exit status is zero.
 */
#include "printing/print_spooler.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace veltrix::printing {

namespace {

constexpr const char* Spooler = "lp";

// A pipe may take only part of the bytes at a time, so the rest is offered again; a call
// interrupted by a signal is simply repeated.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

bool spoolerAvailable() {
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/usr/bin:/bin";
    while (true) {
        const std::size_t colon = rest.find(':');
        // An empty entry means the current directory, so "/a::/b" tries "/a", "." and "/b".
        // Without a further colon, substr takes all that is left.
        std::string dir(rest.substr(0, colon));
        if (dir.empty()) {
            dir = ".";
        }
        if (::access((dir + "/" + Spooler).c_str(), X_OK) == 0) {
            return true;
        }
        if (colon == std::string_view::npos) {
            return false;
        }
        rest.remove_prefix(colon + 1);
    }
}

bool submitToSpooler(std::string_view document, const std::string& queue) {
    int pipeFds[2];
    // Close-on-exec keeps the child from inheriting the pipe's write end, which would stop it from
    // ever seeing the end of its input. The copy made on standard input doesn't carry the flag.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        return false;
    }
    // The queue name is one argument of its own, joined to its option so that no name
    // can pass for another option.
    std::string title = "VELTRIX";
    std::string destination = "-d" + queue;
    // These pointers refer to the strings above, which must stay alive and unchanged until the
    // spawn.
    std::vector<char*> argv{const_cast<char*>(Spooler), const_cast<char*>("-t"), title.data()};
    if (!queue.empty()) {
        argv.push_back(destination.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, Spooler, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    if (spawned != 0) {
        ::close(pipeFds[1]);
        return false;
    }
    // A spooler that goes away early must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    // The child is already reading, so a document larger than the pipe's buffer gets through. The
    // write end has to be closed before the wait, or both processes would wait for each other.
    const bool written = writeAll(pipeFds[1], document);
    ::close(pipeFds[1]);
    int status = 0;
    // The child is waited for even after a failed write, so that no zombie remains.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace veltrix::printing
