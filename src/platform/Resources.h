#pragma once
#include <cstddef>
#include <optional>
#include <string>

// Read-only game content (levels, sprites, fonts) under the assets folder.
namespace Resources {

// The assets folder: set by the app (--assets) or tests; defaults to the build's source tree.
void SetRoot(const std::string& folder);
const std::string& Root();
// Full path of an asset, e.g. "levels/Level1".
std::string PathOf(const std::string& relativePath);
// Whole text of an asset; nullopt when it is missing or unreadable.
std::optional<std::string> LoadText(const std::string& relativePath);
// The same, reading no more than maxBytes (a longer text comes back cut at maxBytes).
std::optional<std::string> LoadText(const std::string& relativePath, size_t maxBytes);

}  // namespace Resources
