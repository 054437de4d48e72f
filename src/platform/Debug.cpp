/*
 * Sends each message to up to three places: the current capture, stderr and a log file. The
 * logging shortcuts all go through Write, which holds the one mutex that also guards changes of
 * file, echo and capture. A failed file write is remembered in a flag, which LogFileFailure turns
 * into a text for the user and SetLogFile resets.
 */
#include "platform/Debug.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>

#include "platform/Files.h"

namespace Debug {
namespace {
// Not recursive: code that runs while holding it must not log, or it would lock the mutex a second
// time.
std::mutex g_mutex;
Capture* g_capture = nullptr;
std::ofstream g_file;
bool g_fileFailed = false;
std::string g_filePath;
bool g_echo = true;

const char* Prefix(Level level) {
    switch (level) {
        case Level::Warning: return "[warning] ";
        case Level::Error: return "[error] ";
        default: return "[info] ";
    }
}
}  // namespace

void Write(Level level, std::string_view message) {
    std::lock_guard lock(g_mutex);
    if (g_capture) g_capture->entries_.push_back({level, std::string(message)});
    // The length is passed explicitly because a string_view need not end in a zero byte.
    if (g_echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(message.size()), message.data());
    if (g_file.is_open() && !g_fileFailed) {
        g_file << Prefix(level) << message << '\n';
        // Flushing each message makes a write error show up now, and keeps earlier messages if the
        // process crashes later.
        g_file.flush();
        // A full disk: the run goes on, and its end says the log is incomplete.
        g_fileFailed = !g_file;
    }
}

void Log(std::string_view message) { Write(Level::Info, message); }
void LogWarning(std::string_view message) { Write(Level::Warning, message); }
void LogError(std::string_view message) { Write(Level::Error, message); }

bool SetLogFile(const std::string& path, std::string& why) {
    std::lock_guard lock(g_mutex);
    // The old file is closed before the new path is checked, so a refused path leaves no log file
    // open, not the old one.
    if (g_file.is_open()) g_file.close();
    g_file.clear();
    g_fileFailed = false;
    g_filePath.clear();
    if (path.empty()) return true;
    // Written through a link to the file it names; a device, pipe or folder is refused.
    std::optional<std::string> target = Files::OutputTarget(path, why);
    if (!target) return false;
    // A stream need not set errno when opening fails; zeroing it keeps a stale error from being
    // reported as the cause.
    errno = 0;
    g_file.open(*target, std::ios::out | std::ios::trunc);
    if (!g_file.is_open()) {
        why = errno ? Files::ErrorText(errno) : "it cannot be opened";
        return false;
    }
    g_filePath = path;
    return true;
}

bool SetLogFile(const std::string& path) {
    std::string why;
    return SetLogFile(path, why);
}

std::optional<std::string> LogFileFailure() {
    std::lock_guard lock(g_mutex);
    if (!g_file.is_open()) return std::nullopt;
    if (!g_fileFailed) {
        g_file.flush();
        g_fileFailed = !g_file;
    }
    if (!g_fileFailed) return std::nullopt;
    return "the log file " + g_filePath + " could not be written in full (the disk may be full)";
}

void SetEchoToStderr(bool echo) {
    std::lock_guard lock(g_mutex);
    g_echo = echo;
}

Capture::Capture() {
    std::lock_guard lock(g_mutex);
    previous_ = g_capture;
    g_capture = this;
}

Capture::~Capture() {
    std::lock_guard lock(g_mutex);
    // Restores the capture that was current before this one, so nested captures must end in
    // reverse order of creation. While nested, only the innermost receives messages.
    g_capture = previous_;
}

bool Capture::contains(std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool Capture::contains(Level level, std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t Capture::count(Level level) const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.level == level;
    return n;
}

}  // namespace Debug
