/*
 * Runs a child program with its standard output tied to a pipe, collects what it prints until the
 * pipe closes, then takes its exit status. With a watcher, the spawn goes through guard, and
 * exited is called between a wait that leaves the child a zombie and the one that reaps it, so the
 * process id stays reserved until the watcher has let go of it.
 */
#include "platform/sdl/ChooserProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace pc {

bool ChooserProgram::canShow() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

std::string ChooserProgram::find(const std::string& name) {
    const char* env = std::getenv("PATH");
    std::string path = env && *env ? env : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        std::string dir = path.substr(start, end - start);
        // An empty PATH entry is skipped, not taken as the current directory.
        if (!dir.empty()) {
            std::string candidate = dir + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return "";
}

ChooserProgram::Run ChooserProgram::run(std::vector<std::string> args, const Watcher* watcher) {
    Run result;
    int out[2];
    // Close-on-exec keeps both pipe ends from leaking into the child, which writes through the
    // duplicate on its standard output.
    if (::pipe2(out, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    auto spawn = [&](pid_t& child) {
        int rc = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
        // With a watcher, the id lands in a variable of guard's choosing, so it is copied out here
        // for the waits below.
        pid = child;
        return rc;
    };
    pid_t child = 0;
    int rc = watcher ? watcher->guard(spawn) : spawn(child);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        return result;
    }
    result.started = true;
    char buf[4096];
    for (;;) {
        // End of file comes only when every write end is closed, which is why the parent gave up
        // its own copy above.
        ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        result.answer.append(buf, static_cast<size_t>(n));
    }
    ::close(out[0]);
    if (watcher) {
        // Wait without reaping, let the watcher forget the child, then reap.
        siginfo_t info{};
        while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 &&
               errno == EINTR) {
        }
        watcher->exited(pid);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    while (!result.answer.empty() && (result.answer.back() == '\n' || result.answer.back() == '\r'))
        result.answer.pop_back();
    // A child ended by a signal did not succeed, even if it had already printed something.
    result.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

}  // namespace pc
