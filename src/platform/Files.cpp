#include "platform/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace Files {
namespace {
std::string g_override;
std::optional<size_t> g_faultAfter;

// The user's home: $HOME, else the account's entry. The working folder, which changes from one
// start to the next and so seems to lose the progress, only when the account has no home at all.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return ".";
}

}  // namespace

std::string DefaultDataPath() {
    if (const char* env = std::getenv("BUBBLEPAWS_DATA_DIR"); env && *env) return env;
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/bubblepaws";
    return HomeFolder() + "/.local/share/bubblepaws";
}

namespace {

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}
}  // namespace

std::string PersistentDataPath() {
    std::string path = g_override.empty() ? DefaultDataPath() : g_override;
    std::error_code ec;
    fs::create_directories(path, ec);
    return path;
}

void SetPersistentDataPath(const std::string& path) { g_override = path; }

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> ReadAllText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

std::optional<std::string> ReadAtMost(const std::string& path, size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char block[1 << 16];
    while (text.size() < maxBytes && in) {
        in.read(block, std::streamsize(std::min(sizeof block, maxBytes - text.size())));
        text.append(block, size_t(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return text;
}

bool WriteAllTextAtomic(const std::string& path, const std::string& content) {
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t limit = g_faultAfter ? std::min(*g_faultAfter, content.size()) : content.size();
    bool ok = WriteAll(fd, content.data(), limit) && !g_faultAfter && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        // A simulated crash leaves the temporary file behind, exactly as a real one would.
        if (!g_faultAfter) ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = fs::path(path).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool Delete(const std::string& path) {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

void SetWriteFaultAfterBytes(std::optional<size_t> bytes) { g_faultAfter = bytes; }

}  // namespace Files
