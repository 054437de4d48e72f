#include "WebProgressFiles.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "data/PlayerPrefs.h"
#include "data/ProgressTransfer.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Translate.h"
#include "platform/web/WebStorage.h"
#include "scenes/ProgressFileButtons.h"

namespace {

// Where the file is made for the download, and where the picked file is put for the import.
const char* const kExportFile = "/tmp/bubblepaws-progress.txt";
const char* const kImportFile = "/tmp/bubblepaws-upload.txt";

void Tell(const std::string& text) {
    EM_ASM(
        {
            if (Module.bpMessage) Module.bpMessage(UTF8ToString($0));
        },
        text.c_str());
}

// The current progress on disk first: the export carries it, and an import backs it up.
void FlushProgress() {
    Utilities::PlayerPrefs::Flush();
    PlatformPrefs::Save();
}

void Save() {
    FlushProgress();
    ProgressTransfer::Result result = ProgressTransfer::Export(kExportFile);
    Debug::Log("Save progress to a file: " + result.message);
    if (!result.ok) {
        Tell(std::string(Tr("The progress could not be saved: ")) + result.message);
        return;
    }
    EM_ASM(
        {
            if (Module.bpDownload) Module.bpDownload(UTF8ToString($0));
        },
        kExportFile);
}

void Load() {
    EM_ASM(
        {
            if (Module.bpPickFile) Module.bpPickFile(UTF8ToString($0));
        },
        kImportFile);
}

}  // namespace

// page/app.js: the picked file is at kImportFile. 1 when it replaced the progress (the page then
// writes storage and starts again with it), 0 when it was refused and nothing changed.
extern "C" EMSCRIPTEN_KEEPALIVE int bp_web_import_progress() {
    FlushProgress();
    ProgressTransfer::Result result = ProgressTransfer::Import(kImportFile);
    std::remove(kImportFile);
    Debug::Log("Load progress from a file: " + result.message);
    if (!result.ok) {
        // The reason names the file by where the page put it; the player knows which one they picked.
        std::string reason = result.message;
        const std::string shown = std::string(kImportFile) + ": ";
        if (reason.rfind(shown, 0) == 0) reason.erase(0, shown.size());
        Tell(std::string(Tr("This file was not loaded: ")) + reason);
        return 0;
    }
    Tell(Tr("Progress loaded; the game starts again with it."));
    WebStorage::SyncNow();
    return 1;
}

// For tests and the page: writes the export file and returns 1, or 0 with the reason logged.
extern "C" EMSCRIPTEN_KEEPALIVE int bp_web_export_progress() {
    FlushProgress();
    ProgressTransfer::Result result = ProgressTransfer::Export(kExportFile);
    if (!result.ok) Debug::LogWarning("Save progress to a file: " + result.message);
    return result.ok ? 1 : 0;
}

namespace WebProgressFiles {

void Offer() { ProgressFileButtons::Offer({Save, Load}); }

}  // namespace WebProgressFiles
