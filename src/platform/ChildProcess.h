#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

// Another program run beside the game, its standard output gathered without ever blocking the
// frame loop: Poll() once a frame reads what has arrived and notices the end. Started without a
// shell (the arguments reach it as they are). A process still running when its ChildProcess goes
// is stopped and reaped.
class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;

    // argv[0] is the program's path. False, with `why`, when it cannot be started. Its standard
    // error goes to ours, or nowhere with quietErrors.
    bool Start(const std::vector<std::string>& argv, std::string& why, bool quietErrors = false);
    // Reads the output that has arrived; true once the process has ended and all of it is read.
    bool Poll();
    bool running() const { return pid_ > 0; }
    bool finished() const { return finished_; }
    // The exit code once finished (128 + signal for a process that was killed).
    int exitCode() const { return exitCode_; }
    const std::string& output() const { return output_; }
    // Ends the process now (it is stopped and reaped).
    void Stop();

    // The path of the program running now (to start another copy of the game).
    static std::string OwnProgram();

  private:
    pid_t pid_ = -1;
    int outFd_ = -1;
    bool finished_ = false;
    int exitCode_ = -1;
    std::string output_;
    void CloseOutput();
};
