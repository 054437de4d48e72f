/*
 * Answers for the machine and the running application (identifier, links, vibration, quit and
 * background flags) and keeps two small text stores, one for settings and one for the cache. Both
 * stores share the same code: the first access moves old settings and reads the file, later
 * changes stay in memory, and a save rewrites the whole file from the table. The setters for the
 * identifier, link and vibration handlers let the caller replace what the platform does.
 */
#include "platform/Device.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <sstream>

#include "platform/Debug.h"
#include "platform/Files.h"
#include "platform/SaveNotice.h"
#include "platform/UserFolders.h"

extern char** environ;

namespace Device {
namespace {
std::optional<std::string> g_idOverride;
bool (*g_urlHandler)(const std::string&) = nullptr;
bool g_quit = false;

// Mixes in one byte at a time, wrapping modulo 2^64. Changing a constant, or the prefix added by
// the caller, would change the identifier of every machine.
uint64_t Fnv1a(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}
}  // namespace

std::string UniqueIdentifier() {
    if (g_idOverride) return *g_idOverride;
    // Computed once per run. The override is tested before it, so it can be set and lifted at any
    // time without touching the cached value.
    static const std::string id = [] {
        std::string source;
        for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            if (auto text = Files::ReadAllText(path); text && !text->empty()) {
                source = *text;
                break;
            }
        }
        if (source.empty()) {
            char host[256] = {};
            // One byte less than the buffer, so a cut-off host name still ends in a zero.
            gethostname(host, sizeof host - 1);
            source = host;
        }
        // Padded to 16 digits: a hash of 0xab gives 00000000000000ab.
        return fmt::format("{:016x}", Fnv1a("bubblepaws:" + source));
    }();
    return id;
}

void SetUniqueIdentifierOverride(std::optional<std::string> id) { g_idOverride = std::move(id); }

bool OpenURL(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Debug::LogWarning("Refusing to open a link that is not http(s): " + url);
        return false;
    }
    if (g_urlHandler) return g_urlHandler(url);
    pid_t pid = 0;
    char opener[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {opener, arg.data(), nullptr};
    // posix_spawnp returns the error number itself. Success means the opener was started, not that
    // the link was shown.
    if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
        Debug::LogWarning("Could not start xdg-open for " + url);
        return false;
    }
    // Reap it without blocking the frame loop for long; the opener returns quickly.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

void SetOpenURLHandler(bool (*handler)(const std::string&)) { g_urlHandler = handler; }

namespace {
void (*g_vibrate)(int) = nullptr;
}

void Vibrate(int milliseconds) {
    if (g_vibrate && milliseconds > 0) g_vibrate(milliseconds);
}
void SetVibrateHandler(void (*handler)(int)) { g_vibrate = handler; }

void Quit() { g_quit = true; }
bool QuitRequested() { return g_quit; }
void ResetQuit() { g_quit = false; }

namespace {
bool g_inBackground = false;
}
void SetInBackground(bool inBackground) { g_inBackground = inBackground; }
bool InBackground() { return g_inBackground; }

}  // namespace Device

namespace PlatformPrefs {
namespace {
// A key-value file read on first use and written only on Save(); the settings and the cache
// are one each.
struct Store {
    bool loaded = false;
    // Ordered by key, so equal tables are saved as equal files.
    std::map<std::string, std::string> values;
};
Store& SettingsStore() {
    static Store store;
    return store;
}
Store& CacheStore() {
    static Store store;
    return store;
}

// One "key=value" per line, with backslash escapes for '\\', '=' and line breaks.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\' || c == '=') {
            out += '\\';
            out += c;
        } else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Undoes Escape: n and r after a backslash become line breaks, other characters stand for
// themselves, and a lone backslash at the end is kept.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool IsCacheKey(const std::string& key) { return key.rfind(PlatformCache::RENDERER_KEY_PREFIX, 0) == 0; }
}  // namespace

void MoveOldSettings() { UserFolders::MoveOldSettings(FilePath(), PlatformCache::FilePath(), IsCacheKey); }

namespace {

Store& Loaded(Store& store, const std::string& path) {
    if (store.loaded) return store;
    // Set before reading, so a missing file is tried once and then counts as an empty store.
    store.loaded = true;
    // Must come before the read, or settings moved now would be missing from this run's table.
    MoveOldSettings();
    auto text = Files::ReadAllText(path);
    if (!text) return store;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = std::string::npos;
        for (size_t i = 0; i < line.size(); ++i) {
            // Steps over the escaped character, so the first bare '=' splits the line: in a\=b=c
            // that is the one at index 4, giving key a=b and value c.
            if (line[i] == '\\') {
                ++i;
                continue;
            }
            if (line[i] == '=') {
                eq = i;
                break;
            }
        }
        if (eq == std::string::npos) {
            if (!line.empty()) Debug::LogWarning("Platform settings: skipping a malformed line");
            continue;
        }
        // When a key occurs twice, the last line wins.
        store.values[Unescape(line.substr(0, eq))] = Unescape(line.substr(eq + 1));
    }
    return store;
}
Store& Loaded() { return Loaded(SettingsStore(), FilePath()); }

std::string ValueOr(const Store& store, const std::string& key, const std::string& defaultValue) {
    auto it = store.values.find(key);
    return it == store.values.end() ? defaultValue : it->second;
}

// False when the file could not be written; `reason` then says why, in a few words.
bool SaveStore(Store& store, const std::string& path, const char* what, std::string& reason) {
    std::string text;
    for (const auto& [k, v] : store.values) text += Escape(k) + "=" + Escape(v) + "\n";
    if (!Files::WriteAllTextAtomic(path, text, reason)) {
        // A known problem with the data folder takes precedence over the write's own reason.
        reason = Files::DataFolderProblem().value_or(reason);
        Debug::LogWarning(std::string("Could not save the ") + what + " to " + path + ": " + reason);
        return false;
    }
    return true;
}
}  // namespace

std::string FilePath() { return UserFolders::ConfigPath() + "/platform-settings.txt"; }

std::string GetString(const std::string& key, const std::string& defaultValue) {
    return PlatformPrefs::ValueOr(Loaded(), key, defaultValue);
}

// Loads the file before changing the table; otherwise a later load could overwrite the new value.
void SetString(const std::string& key, const std::string& value) { Loaded().values[key] = value; }
bool HasKey(const std::string& key) { return Loaded().values.count(key) > 0; }
void DeleteKey(const std::string& key) { Loaded().values.erase(key); }

bool Save() {
    std::string reason;
    // Loaded() reads the file first, so saving before any other access does not replace it with an
    // empty one.
    if (SaveStore(Loaded(), FilePath(), "platform settings", reason)) return true;
    SaveNotice::Report(reason);  // the player's own choices (sound, volume) are not kept
    return false;
}

void ResetForTests() {
    // Clears the loaded flags along with the values; changes not yet saved are lost.
    SettingsStore() = Store{};
    CacheStore() = Store{};
}

}  // namespace PlatformPrefs

namespace PlatformCache {
namespace {
PlatformPrefs::Store& Loaded() { return PlatformPrefs::Loaded(PlatformPrefs::CacheStore(), FilePath()); }
}  // namespace

std::string FilePath() { return UserFolders::CachePath() + "/renderer-probe.txt"; }

std::string GetString(const std::string& key, const std::string& defaultValue) {
    return PlatformPrefs::ValueOr(Loaded(), key, defaultValue);
}
void SetString(const std::string& key, const std::string& value) { Loaded().values[key] = value; }
bool Save() {
    std::string reason;
    // The reason is dropped here: a failed cache save is logged by SaveStore but, unlike the
    // settings, not reported to the player.
    return PlatformPrefs::SaveStore(Loaded(), FilePath(), "renderer memory", reason);
}

}  // namespace PlatformCache
