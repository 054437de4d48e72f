// Another program beside the game: its output gathered without blocking, its end noticed, and
// one still running stopped when it is no longer wanted.
#include "platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Starts real programs and checks how ChildProcess gathers output, reports the exit code and stops
// a program early. Poll does not wait, so WaitFor calls it every 5 ms until it reports the end,
// and returns false once the time is up.
bool WaitFor(ChildProcess& process, int seconds = 10) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!process.Poll()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(ChildProcess, GathersTheOutputAndTheExitCode) {
    ChildProcess process;
    std::string why;
    // An exit code of 3 cannot be mistaken for a plain success of 0.
    ASSERT_TRUE(process.Start({"/bin/sh", "-c", "echo one; echo two; exit 3"}, why)) << why;
    ASSERT_TRUE(WaitFor(process));
    EXPECT_EQ(process.output(), "one\ntwo\n");
    EXPECT_EQ(process.exitCode(), 3);
    EXPECT_FALSE(process.running());
}

TEST(ChildProcess, AProgramThatCannotStartSaysWhyAndOneStillRunningIsStopped) {
    ChildProcess missing;
    std::string why;
    EXPECT_FALSE(missing.Start({"/nonexistent/program"}, why));
    EXPECT_FALSE(why.empty());

    ChildProcess sleeper;
    ASSERT_TRUE(sleeper.Start({"/bin/sleep", "30"}, why)) << why;
    EXPECT_FALSE(sleeper.Poll()) << "it has not ended, and Poll did not wait for it";
    const auto started = std::chrono::steady_clock::now();
    // The program would sleep for 30 s, so being back within 5 shows that Stop ended it and did
    // not wait it out.
    sleeper.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(sleeper.finished());
    EXPECT_FALSE(sleeper.running());
}

}  // namespace
