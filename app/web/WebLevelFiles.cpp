#include "WebLevelFiles.h"

#include <emscripten.h>

#include <filesystem>
#include <string>

#include "data/OwnLevels.h"
#include "platform/Debug.h"
#include "platform/Translate.h"
#include "scenes/OwnLevelFiles.h"
#include "scenes/TextFill.h"

namespace fs = std::filesystem;

namespace {

// The page puts a picked file here under its own name, which names the level on the shelf.
const char* const kImportFolder = "/tmp/bubblepaws-level-in";
const char* const kExportFolder = "/tmp/bubblepaws-level-out";

void Export(const std::string& name) {
    std::error_code error;
    fs::create_directories(kExportFolder, error);
    const std::string path = std::string(kExportFolder) + "/" + name + ".xml";
    std::string why;
    if (error || !OwnLevels::Export(name, path, why)) {
        OwnLevelFiles::Tell(FillIn(Tr("Not exported: {}"), error ? error.message() : why));
        return;
    }
    EM_ASM(
        {
            if (Module.bpDownload) Module.bpDownload(UTF8ToString($0), UTF8ToString($1));
        },
        path.c_str(), (name + ".xml").c_str());
}

void Import() {
    std::error_code error;
    fs::remove_all(kImportFolder, error);
    fs::create_directories(kImportFolder, error);
    EM_ASM(
        {
            if (Module.bpPickFile)
                Module.bpPickFile(UTF8ToString($0), "_bp_web_import_level", ".xml,text/xml,application/xml");
        },
        kImportFolder);
}

}  // namespace

// page/app.js: the picked level file is in kImportFolder. 1 when it joined the shelf, 0 when it
// was refused (the reader's reason is said) and nothing changed.
extern "C" EMSCRIPTEN_KEEPALIVE int bp_web_import_level() {
    std::error_code error;
    std::string path;
    for (fs::directory_iterator it(kImportFolder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error)) path = it->path().string();
    if (path.empty()) return 0;
    std::string why;
    std::optional<std::string> name = OwnLevels::Import(path, why);
    fs::remove_all(kImportFolder, error);
    if (!name) {
        // The reason names the file by where the page put it; the player knows which one they picked.
        const std::string shown = path + ": ";
        if (why.rfind(shown, 0) == 0) why.erase(0, shown.size());
        Debug::Log("Import a level file: refused, " + why);
        OwnLevelFiles::Tell(FillIn(Tr("This level was not taken: {}"), why));
        return 0;
    }
    Debug::Log("Import a level file: taken as " + *name);
    OwnLevelFiles::Tell(FillIn(Tr("Level taken: {}"), OwnLevels::Title(*name)));
    return 1;
}

namespace WebLevelFiles {

void Offer() { OwnLevelFiles::Offer({Export, Import}); }

}  // namespace WebLevelFiles
