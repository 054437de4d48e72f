#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace fs = std::filesystem;

namespace Files {
namespace {
std::string g_override;
std::optional<size_t> g_faultAfter;
std::optional<int> g_writeError;

// The user's home: $HOME, else the account's entry. The working folder, which changes from one
// start to the next and so seems to lose the progress, only when the account has no home at all.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return ".";
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// What a path that is not a regular file is, as the end of "... it is <kind>".
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISFIFO(mode)) return "it is a named pipe (FIFO), not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}

std::string Megabytes(size_t bytes) {
    return bytes >= (1u << 20) ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes) + " bytes";
}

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

// Reads fd to its end; false (with `why`) when it holds more than maxBytes or a read fails.
bool ReadAllFrom(int fd, size_t maxBytes, std::string& out, std::string& why) {
    char block[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = ErrorText(errno);
            return false;
        }
        if (n == 0) return true;
        if (out.size() + size_t(n) > maxBytes) {
            why = "it is larger than " + Megabytes(maxBytes);
            return false;
        }
        out.append(block, size_t(n));
    }
}

// The mode a replacement file gets: that of the file it replaces, else the usual one for a new
// file under this process's umask.
mode_t ModeFor(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

constexpr const char* kTempMark = ".tmp-";

struct FolderLock {
    std::string folder;
    int fd = -1;
};
FolderLock& Lock() {
    static FolderLock lock;
    return lock;
}

}  // namespace

std::string DefaultDataPath() {
    if (const char* env = std::getenv("BUBBLEPAWS_DATA_DIR"); env && *env) return env;
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/bubblepaws";
    return HomeFolder() + "/.local/share/bubblepaws";
}

std::optional<std::string> DataFolderProblem() {
    if (!g_override.empty()) return std::nullopt;
    // A folder named on purpose is made as asked; only the home is never invented (system
    // accounts have HOME=/nonexistent, which must stay so).
    if (const char* env = std::getenv("BUBBLEPAWS_DATA_DIR"); env && *env) return std::nullopt;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::nullopt;
    std::string home = HomeFolder();
    if (IsFolder(home) || IsFolder(DefaultDataPath())) return std::nullopt;
    return "the home folder " + home + " does not exist";
}

std::string PersistentDataPath() {
    std::string path = g_override.empty() ? DefaultDataPath() : g_override;
    if (DataFolderProblem()) return path;
    std::error_code ec;
    fs::create_directories(path, ec);
    return path;
}

void SetPersistentDataPath(const std::string& path) { g_override = path; }

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string ErrorText(int error) { return std::strerror(error); }

std::optional<std::string> ReadAtMost(const std::string& path, size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) text.reserve(std::min(size_t(st.st_size), maxBytes));
    char block[1 << 16];
    bool failed = false;
    while (text.size() < maxBytes) {
        const ssize_t got = ::read(fd, block, std::min(sizeof block, maxBytes - text.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            failed = got < 0;
            break;
        }
        text.append(block, size_t(got));
    }
    ::close(fd);
    if (failed) return std::nullopt;
    return text;
}

std::optional<std::string> ReadAllText(const std::string& path) {
    // Read in blocks: copying a stream's buffer into another goes a character at a time, which in
    // the browser made reading a font take a quarter of a second.
    return ReadAtMost(path, std::numeric_limits<size_t>::max());
}

std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes, std::string& why) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        why = ErrorText(errno);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        why = KindOf(st.st_mode);
        return std::nullopt;
    }
    // Non-blocking, in case the name was replaced by a pipe since the check above.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = ErrorText(errno);
        return std::nullopt;
    }
    std::string text;
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        why = ErrorText(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = KindOf(st.st_mode);
        ok = false;
    } else if (uintmax_t(st.st_size) > maxBytes) {
        why = "it is larger than " + Megabytes(maxBytes);
        ok = false;
    } else {
        text.reserve(size_t(st.st_size));
        ok = ReadAllFrom(fd, maxBytes, text, why);  // the file may still grow while it is read
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return text;
}

std::optional<std::string> ReadStandardInput(size_t maxBytes, std::string& why) {
    std::string text;
    if (!ReadAllFrom(STDIN_FILENO, maxBytes, text, why)) return std::nullopt;
    return text;
}

std::optional<std::string> OutputTarget(const std::string& path, std::string& why) {
    std::string current = path;
    // As many links as the system itself follows before it calls it a loop.
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT) return current;  // a new file; a missing folder fails the write
            why = ErrorText(errno);
            return std::nullopt;
        }
        if (S_ISREG(st.st_mode)) return current;
        if (!S_ISLNK(st.st_mode)) {
            why = KindOf(st.st_mode);
            return std::nullopt;
        }
        std::error_code ec;
        fs::path link = fs::read_symlink(current, ec);
        if (ec) {
            why = ec.message();
            return std::nullopt;
        }
        current = link.is_absolute() ? link.string() : (fs::path(current).parent_path() / link).string();
    }
    why = ErrorText(ELOOP);
    return std::nullopt;
}

bool WriteAllTextAtomic(const std::string& path, const std::string& content, std::string& why) {
    if (g_writeError) {
        why = ErrorText(*g_writeError);
        return false;
    }
    std::optional<std::string> target = OutputTarget(path, why);
    if (!target) return false;
    std::string temp = *target + kTempMark + "XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        why = ErrorText(errno);
        return false;
    }
    size_t limit = g_faultAfter ? std::min(*g_faultAfter, content.size()) : content.size();
    int error = 0;
    if (::fchmod(fd, ModeFor(*target)) != 0 || !WriteAll(fd, content.data(), limit)) error = errno;
    if (!error && g_faultAfter) error = EIO;
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (error) {
        why = ErrorText(error);
        // A simulated crash leaves the temporary file behind, exactly as a real one would.
        if (!g_faultAfter) ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), target->c_str()) != 0) {
        why = ErrorText(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = fs::path(*target).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool WriteAllTextAtomic(const std::string& path, const std::string& content) {
    std::string why;
    return WriteAllTextAtomic(path, content, why);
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

bool AcquireDataFolder(const std::string& folder, std::string& why) {
    FolderLock& lock = Lock();
    if (lock.fd >= 0 && lock.folder == folder) return true;
    ReleaseDataFolder();
    std::string path = folder + "/" + LOCK_FILE_NAME;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A read-only folder still shows whether a writer holds it.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        char owner[32] = {};
        ssize_t n = ::pread(fd, owner, sizeof owner - 1, 0);
        ::close(fd);
        std::string pid = n > 0 ? std::string(owner, size_t(n)) : "";
        pid.erase(std::remove_if(pid.begin(), pid.end(), [](char c) { return c < '0' || c > '9'; }),
                  pid.end());
        if (error != EWOULDBLOCK) {
            why = "cannot lock it: " + ErrorText(error);
            return false;
        }
        why = "it is in use by another Bubble Paws" + (pid.empty() ? "" : " (process " + pid + ")");
        return false;
    }
    // The owner's process id, for the message another start gives.
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    lock.fd = fd;
    lock.folder = folder;
    return true;
}

bool HoldsDataFolder(const std::string& folder) { return Lock().fd >= 0 && Lock().folder == folder; }

void ReleaseDataFolder() {
    FolderLock& lock = Lock();
    if (lock.fd >= 0) ::close(lock.fd);  // closing the only descriptor drops the lock
    lock = FolderLock{};
}

size_t RemoveStaleTemporaryFiles(const std::string& folder) {
    size_t removed = 0;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        size_t mark = name.rfind(kTempMark);
        // Exactly the names mkostemp gives: the mark and six characters.
        if (mark == std::string::npos || mark == 0 || name.size() != mark + std::strlen(kTempMark) + 6)
            continue;
        if (::unlinkat(::dirfd(dir), name.c_str(), 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

void SetWriteFaultAfterBytes(std::optional<size_t> bytes) { g_faultAfter = bytes; }
void SetWriteErrorForTests(std::optional<int> error) { g_writeError = error; }

}  // namespace Files
