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

std::optional<std::string> InstalledLocaleFolder() {
    auto assets = InstalledAssetsFolder();
    if (!assets) return std::nullopt;
    // <prefix>/share/bubblepaws and share/games/bubblepaws keep their catalogues in share/locale,
    // as every package does; an "assets" folder has "locale" beside it.
    fs::path folder = fs::path(*assets).parent_path();
    if (folder.filename() == "games") folder = folder.parent_path();
    return (folder / "locale").string();
}
