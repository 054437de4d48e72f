#pragma once
#include <optional>
#include <string>

// The assets of an installed copy: "<prefix>/share/bubblepaws" beside "<prefix>/bin/bubblepaws"
// ("<prefix>/share/games/bubblepaws" beside "<prefix>/games/bubblepaws" in Debian's games layout),
// or an "assets" folder beside the executable. Nothing when the running binary is not installed
// (a build folder), which then uses the source tree's assets.
std::optional<std::string> InstalledAssetsFolder();
// The compiled catalogues of an installed copy: "<prefix>/share/locale" (or a "locale" folder
// beside the executable); nothing for a build folder, whose own catalogues the game then reads.
std::optional<std::string> InstalledLocaleFolder();
