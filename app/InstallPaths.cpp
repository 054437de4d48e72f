#include "InstallPaths.h"

#include <filesystem>

namespace fs = std::filesystem;

std::optional<std::string> InstalledAssetsFolder() {
    std::error_code ec;
    // The executable's real place, whatever the current folder or a symlink on PATH say.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    fs::path dir = exe.parent_path();
    // share/games/ is Debian's games layout (the binary in <prefix>/games).
    for (const fs::path& candidate : {dir.parent_path() / "share" / "bubblepaws",
                                      dir.parent_path() / "share" / "games" / "bubblepaws", dir / "assets"}) {
        if (fs::is_directory(candidate / "levels", ec)) return candidate.string();
    }
    return std::nullopt;
}
