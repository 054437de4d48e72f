#include "platform/web/WebStorage.h"

#include <emscripten.h>

#include <filesystem>
#include <map>
#include <system_error>

namespace WebStorage {

namespace {
// What the folder held at the last sync: each file's size and modification time, the player's
// own levels in their subfolder included.
using Listing = std::map<std::string, std::pair<uintmax_t, std::filesystem::file_time_type>>;
Listing g_synced;
bool g_listed = false;

Listing List() {
    Listing listing;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataFolder(), ec)) {
        std::error_code fileError;
        if (!entry.is_regular_file(fileError)) continue;
        listing[entry.path().lexically_relative(DataFolder()).string()] = {entry.file_size(fileError),
                                                                           entry.last_write_time(fileError)};
    }
    return listing;
}
}  // namespace

std::string DataFolder() { return "/data"; }

void SyncIfChanged(bool force) {
    // Listing the folder costs a call into JavaScript per file: a look every few frames is soon
    // enough after a flush.
    static unsigned calls = 0;
    if (!force && g_listed && ++calls % 8 != 0) return;
    Listing now = List();
    if (!g_listed) {
        // The first look only learns what the page loaded from IndexedDB.
        g_listed = true;
        g_synced = std::move(now);
        return;
    }
    if (now == g_synced) return;
    g_synced = std::move(now);
    SyncNow();
}

void SyncNow() {
    EM_ASM({
        if (Module.bpSyncStorage) Module.bpSyncStorage();
    });
}

}  // namespace WebStorage
