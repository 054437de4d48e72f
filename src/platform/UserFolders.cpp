#include "platform/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/Debug.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace UserFolders {
namespace {

std::string Home() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return entry->pw_dir;
    return ".";
}

// $variable/bubblepaws when it is absolute (a relative one is invalid by the XDG rules), else
// ~/fallback/bubblepaws.
std::string XdgFolder(const char* variable, const char* fallback) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') return std::string(xdg) + "/bubblepaws";
    return Home() + "/" + fallback + "/bubblepaws";
}

// Whether the data folder is the XDG one, not one chosen by hand.
bool DataFolderIsDefault() {
#ifdef __EMSCRIPTEN__
    // The browser's data folder is always the page's own storage, and resolving the two paths
    // through its file system cost a tenth of the start-up.
    return false;
#else
    std::error_code ea, eb;
    fs::path data = fs::weakly_canonical(Files::PersistentDataPath(), ea);
    fs::path xdg = fs::weakly_canonical(XdgFolder("XDG_DATA_HOME", ".local/share"), eb);
    return !ea && !eb && data == xdg;
#endif
}

// Made when missing, unless the home itself is missing: that is never created (the settings are
// then kept in memory, as the progress is).
std::string Created(const std::string& path) {
    if (Files::DataFolderProblem()) return path;
    std::error_code ec;
    fs::create_directories(path, ec);
    return path;
}

}  // namespace

std::string ConfigPath() {
    return DataFolderIsDefault() ? Created(XdgFolder("XDG_CONFIG_HOME", ".config"))
                                 : Files::PersistentDataPath();
}

std::string CachePath() {
    return DataFolderIsDefault() ? Created(XdgFolder("XDG_CACHE_HOME", ".cache"))
                                 : Files::PersistentDataPath();
}

void MoveOldSettings(const std::string& settingsFile, const std::string& cacheFile,
                     bool (*isCacheKey)(const std::string& key)) {
    if (!DataFolderIsDefault()) return;
    const std::string old = Files::PersistentDataPath() + "/platform-settings.txt";
    if (old == settingsFile || Files::Exists(settingsFile) || !Files::Exists(old)) return;
    auto text = Files::ReadAllText(old);
    if (!text) return;
    // Lines are "key=value" with the key's own '=' escaped; only the key decides the file.
    std::string settings, cache;
    std::istringstream in(*text);
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = 0;
        while (eq < line.size() && line[eq] != '=') eq += line[eq] == '\\' ? 2 : 1;
        std::string key = line.substr(0, std::min(eq, line.size()));
        (isCacheKey(key) ? cache : settings) += line + "\n";
    }
    if (!cache.empty() && !Files::Exists(cacheFile) && !Files::WriteAllTextAtomic(cacheFile, cache)) return;
    if (!Files::WriteAllTextAtomic(settingsFile, settings)) {
        Debug::LogWarning("Could not move the settings to " + settingsFile + "; they stay in " + old);
        return;
    }
    Files::Delete(old);
    Debug::Log("Settings moved from " + old + " to " + settingsFile);
}

}  // namespace UserFolders
