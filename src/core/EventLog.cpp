/*
 * Keeps one event log for the whole process, in memory and, depending on the path given to Open,
 * also in a file or on standard output. Record does nothing before Open or after Close. A failed
 * write stops further output while lines still collect in memory, and the failure is held until
 * Close reports it. The lines stay readable after Close, until the next Open or Clear.
 */
#include "core/EventLog.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/Debug.h"
#include "platform/Files.h"
#include "platform/Time.h"

namespace EventLog {
namespace {
struct State {
    bool recording = false;
    std::vector<std::string> lines;
    std::unique_ptr<std::ofstream> file;
    bool toStdout = false;
    bool failed = false;  // a line could not be written (a full disk, a closed pipe)
    std::string path;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

bool Open(const std::string& path) {
    State& s = S();
    s.lines.clear();
    s.file.reset();
    s.toStdout = false;
    s.failed = false;
    s.path = path;
    // Set before the target is opened, so a run whose file cannot be opened still collects its
    // lines in memory.
    s.recording = true;
    if (path.empty()) return true;
    if (path == "-") {
        s.toStdout = true;
        return true;
    }
    std::string why;
    std::optional<std::string> target = Files::OutputTarget(path, why);
    auto file = target ? std::make_unique<std::ofstream>(*target, std::ios::out | std::ios::trunc) : nullptr;
    if (!file || !*file) {
        Debug::LogWarning("Cannot write the event log to " + path + (why.empty() ? "" : ": " + why));
        s.failed = true;
        return false;
    }
    s.file = std::move(file);
    return true;
}

bool Close() {
    State& s = S();
    if (s.file) {
        s.file->flush();
        s.failed = s.failed || !*s.file;
    }
    // The flush comes first in the condition so that it runs even when an earlier write has
    // failed.
    if (s.toStdout) s.failed = std::fflush(stdout) != 0 || std::ferror(stdout) || s.failed;
    bool ok = !s.failed;
    if (!ok && !s.path.empty())
        Debug::LogError("The event log " + s.path + " could not be written in full (the disk may be full)");
    s.file.reset();
    s.toStdout = false;
    s.failed = false;
    s.recording = false;
    return ok;
}

bool IsRecording() { return S().recording; }

void Record(const std::string& what) {
    State& s = S();
    if (!s.recording) return;
    std::string line = std::to_string(Time::frameCount) + " " + what;
    if (s.file && !s.failed) {
        *s.file << line << '\n';
        s.failed = !*s.file;
    } else if (s.toStdout && !s.failed) {
        s.failed = std::fprintf(stdout, "%s\n", line.c_str()) < 0;
    }
    // Dropped in halves, so that each line costs the same on average.
    if (s.lines.size() >= 2 * KEPT_LINES)
        s.lines.erase(s.lines.begin(), s.lines.begin() + std::ptrdiff_t(KEPT_LINES));
    // At 8192 lines the oldest 4096 have just been dropped, so this push leaves 4097.
    s.lines.push_back(std::move(line));
}

const std::vector<std::string>& Lines() { return S().lines; }
void Clear() { S().lines.clear(); }

std::string Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", double(value));
    std::string text = buffer;
    // A small negative such as -0.0004 prints as "-0.000", which would not match a plain zero when
    // logs are compared.
    return text == "-0.000" ? "0.000" : text;
}

}  // namespace EventLog
