#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <utility>

extern char** environ;

ChildProcess::~ChildProcess() { Stop(); }

ChildProcess::ChildProcess(ChildProcess&& other) noexcept { *this = std::move(other); }

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this == &other) return *this;
    Stop();
    pid_ = std::exchange(other.pid_, -1);
    outFd_ = std::exchange(other.outFd_, -1);
    finished_ = std::exchange(other.finished_, false);
    exitCode_ = std::exchange(other.exitCode_, -1);
    output_ = std::move(other.output_);
    return *this;
}

bool ChildProcess::Start(const std::vector<std::string>& argv, std::string& why, bool quietErrors) {
    Stop();
    finished_ = false;
    exitCode_ = -1;
    output_.clear();
    if (argv.empty()) {
        why = "no program to start";
        return false;
    }
#ifdef __EMSCRIPTEN__
    // A page cannot start programs: a caller that needs one says so to the player.
    (void)quietErrors;
    why = "a browser cannot start another program";
    return false;
#else
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        why = std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    if (quietErrors) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    int error = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (error != 0) {
        ::close(fds[0]);
        why = std::strerror(error);
        return false;
    }
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    pid_ = pid;
    outFd_ = fds[0];
    return true;
#endif
}

bool ChildProcess::Poll() {
    if (finished_) return true;
    if (outFd_ >= 0) {
        char buffer[4096];
        for (;;) {
            ssize_t n = ::read(outFd_, buffer, sizeof buffer);
            if (n > 0) {
                output_.append(buffer, size_t(n));
                continue;
            }
            if (n == 0) CloseOutput();  // every writer has gone
            break;                      // EAGAIN: nothing more for now
        }
    }
    if (pid_ > 0) {
        int status = 0;
        pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_ || (done < 0 && errno == ECHILD)) {
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            pid_ = -1;
        }
    }
    finished_ = pid_ <= 0 && outFd_ < 0;
    return finished_;
}

void ChildProcess::Stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        exitCode_ = 128 + SIGTERM;
        finished_ = true;
    }
    CloseOutput();
}

void ChildProcess::CloseOutput() {
    if (outFd_ >= 0) ::close(outFd_);
    outFd_ = -1;
}

std::string ChildProcess::OwnProgram() {
    char path[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, size_t(n)) : std::string();
}
