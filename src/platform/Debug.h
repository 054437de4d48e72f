#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game's one diagnostic channel. Messages go to stderr (or a log file) and can be
// captured by tests.
namespace Debug {

enum class Level { Info, Warning, Error };

struct Entry {
    Level level;
    std::string text;
};

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

// Routes messages to a file as well as stderr; an empty path turns it off. False, with the
// reason in `why`, when the file cannot be written (a folder, device or pipe is refused).
bool SetLogFile(const std::string& path, std::string& why);
bool SetLogFile(const std::string& path);
// When a write to the log file has failed (a full disk), what to tell the user at the end.
std::optional<std::string> LogFileFailure();
// When false, nothing is written to stderr (the capture and the log file still see it).
void SetEchoToStderr(bool echo);

// Collects every message while alive; used by tests to check diagnostics.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    bool contains(std::string_view fragment) const;
    bool contains(Level level, std::string_view fragment) const;
    size_t count(Level level) const;
    void clear() { entries_.clear(); }

private:
    friend void Write(Level, std::string_view);
    std::vector<Entry> entries_;
    Capture* previous_;
};

void Write(Level level, std::string_view message);

}  // namespace Debug
