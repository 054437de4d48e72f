/*
 * Resolves asset names against one shared root folder and reads their text through Files; the root
 * lives in a function-local static, so it is ready on first use.
 */
#include "platform/Resources.h"

#include "platform/Files.h"

namespace Resources {
namespace {
std::string& RootRef() {
#ifdef BP_DEFAULT_ASSETS
    static std::string root = BP_DEFAULT_ASSETS;
#else
    static std::string root = "assets";
#endif
    return root;
}
}  // namespace

void SetRoot(const std::string& folder) { RootRef() = folder; }
const std::string& Root() { return RootRef(); }

std::string PathOf(const std::string& relativePath) {
    // A name with two dots in a row anywhere, even "a..b", gives an empty path, which both
    // LoadText overloads turn into nullopt without reading.
    if (relativePath.find("..") != std::string::npos) return {};
    return RootRef() + "/" + relativePath;
}

std::optional<std::string> LoadText(const std::string& relativePath) {
    std::string path = PathOf(relativePath);
    if (path.empty()) return std::nullopt;
    return Files::ReadAllText(path);
}

std::optional<std::string> LoadText(const std::string& relativePath, size_t maxBytes) {
    std::string path = PathOf(relativePath);
    if (path.empty()) return std::nullopt;
    return Files::ReadAtMost(path, maxBytes);
}

}  // namespace Resources
