#include "core/EventLog.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "platform/Debug.h"
#include "platform/Time.h"

namespace EventLog {
namespace {
struct State {
    bool recording = false;
    std::vector<std::string> lines;
    std::unique_ptr<std::ofstream> file;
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
    s.recording = true;
    if (path.empty()) return true;
    auto file = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*file) {
        Debug::LogWarning("Cannot write the event log to " + path);
        return false;
    }
    s.file = std::move(file);
    return true;
}

void Close() {
    State& s = S();
    if (s.file) s.file->flush();
    s.file.reset();
    s.recording = false;
}

bool IsRecording() { return S().recording; }

void Record(const std::string& what) {
    State& s = S();
    if (!s.recording) return;
    std::string line = std::to_string(Time::frameCount) + " " + what;
    if (s.file) *s.file << line << '\n';
    // Dropped in halves, so that each line costs the same on average.
    if (s.lines.size() >= 2 * KEPT_LINES)
        s.lines.erase(s.lines.begin(), s.lines.begin() + std::ptrdiff_t(KEPT_LINES));
    s.lines.push_back(std::move(line));
}

const std::vector<std::string>& Lines() { return S().lines; }
void Clear() { S().lines.clear(); }

std::string Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", double(value));
    std::string text = buffer;
    return text == "-0.000" ? "0.000" : text;
}

}  // namespace EventLog
