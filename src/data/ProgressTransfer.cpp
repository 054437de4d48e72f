#include "data/ProgressTransfer.h"

#include <nettle/sha2.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/PlayerPrefs.h"
#include "data/PlayerPrefsFormat.h"
#include "platform/Device.h"
#include "platform/Files.h"

namespace ProgressTransfer {
namespace {

std::string Sha256Hex(const std::string& text) {
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, text.size(), reinterpret_cast<const uint8_t*>(text.data()));
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, sizeof digest, digest);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (uint8_t b : digest) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

// A section: "<name> <byte count>\n" then exactly that many bytes and a line feed.
std::string Section(const std::string& name, const std::string& text) {
    return name + " " + std::to_string(text.size()) + "\n" + text + "\n";
}

bool ReadLine(const std::string& text, size_t& at, std::string& line) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) return false;
    line = text.substr(at, end - at);
    at = end + 1;
    return true;
}

bool ReadSection(const std::string& body, size_t& at, const std::string& name, std::string& out,
                 std::string& error) {
    std::string line;
    if (!ReadLine(body, at, line) || line.rfind(name + " ", 0) != 0) {
        error = "the " + name + " section is missing";
        return false;
    }
    std::string count = line.substr(name.size() + 1);
    if (count.empty() || count.size() > 9 || count.find_first_not_of("0123456789") != std::string::npos) {
        error = "the " + name + " section has a bad length";
        return false;
    }
    size_t size = std::stoul(count);
    if (at + size + 1 > body.size() || body[at + size] != '\n') {
        error = "the " + name + " section is cut short";
        return false;
    }
    out = body.substr(at, size);
    at += size + 1;
    return true;
}

// Every non-empty settings line must hold a key and a value, as the settings store reads them.
bool SettingsLinesValid(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        bool found = false;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\') {
                ++i;
                continue;
            }
            if (line[i] == '=') {
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    return true;
}

std::string Timestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// Copies `path` to a dated name beside it that does not exist yet; "" when there is nothing to
// keep. Sets ok to false when the copy could not be written.
std::string BackUp(const std::string& path, const std::string& stamp, bool& ok) {
    auto text = Files::ReadAllText(path);
    if (!text) return "";
    std::string target = path + ".backup-" + stamp;
    for (int n = 2; Files::Exists(target); ++n) target = path + ".backup-" + stamp + "-" + std::to_string(n);
    if (!Files::WriteAllTextAtomic(target, *text)) ok = false;
    return target;
}

}  // namespace

std::string Compose(const Contents& contents) {
    std::string body = Section("prefs", contents.prefsText) + Section("settings", contents.settingsText);
    return std::string(FILE_MAGIC) + " " + std::to_string(FORMAT_VERSION) + "\nsha256 " + Sha256Hex(body) +
           "\n" + body;
}

namespace {
bool ParseLineFeedText(const std::string& fileText, Contents& out, std::string& error) {
    if (fileText.empty()) {
        error = "the file is empty";
        return false;
    }
    size_t at = 0;
    std::string line;
    std::string magic = std::string(FILE_MAGIC) + " ";
    if (!ReadLine(fileText, at, line) || line.rfind(magic, 0) != 0) {
        error = "this is not a progress file of this game";
        return false;
    }
    if (line != magic + std::to_string(FORMAT_VERSION)) {
        error = "the file's format version (" + line.substr(magic.size()) + ") is not one this version reads";
        return false;
    }
    if (!ReadLine(fileText, at, line) || line.rfind("sha256 ", 0) != 0) {
        error = "the file's checksum is missing";
        return false;
    }
    std::string body = fileText.substr(at);
    if (Sha256Hex(body) != line.substr(7)) {
        error = "the file is damaged or incomplete (its checksum does not match)";
        return false;
    }
    size_t pos = 0;
    Contents contents;
    if (!ReadSection(body, pos, "prefs", contents.prefsText, error)) return false;
    if (!ReadSection(body, pos, "settings", contents.settingsText, error)) return false;
    if (pos != body.size()) {
        error = "the file has unexpected data at its end";
        return false;
    }
    if (!Utilities::PrefsFormat::IsValidUtf8(contents.prefsText) ||
        !SettingsLinesValid(contents.settingsText)) {
        error = "the file's progress or settings cannot be read";
        return false;
    }
    out = std::move(contents);
    return true;
}
}  // namespace

bool Parse(const std::string& fileText, Contents& out, std::string& error) {
    if (ParseLineFeedText(fileText, out, error)) return true;
    // A file carried through a tool that writes CRLF line ends (a mail, a Windows editor) holds
    // the same text with "\r\n" for every line feed; the checksum and the section lengths are
    // those of the line-feed text.
    if (fileText.find("\r\n") == std::string::npos) return false;
    std::string lineFeeds;
    lineFeeds.reserve(fileText.size());
    for (size_t i = 0; i < fileText.size(); ++i)
        if (!(fileText[i] == '\r' && i + 1 < fileText.size() && fileText[i + 1] == '\n'))
            lineFeeds += fileText[i];
    std::string lineFeedError;
    if (ParseLineFeedText(lineFeeds, out, lineFeedError)) return true;
    error = lineFeedError;
    return false;
}

Result Export(const std::string& path) {
    Contents contents;
    contents.prefsText = Utilities::PlayerPrefs::SerializedTable();
    contents.settingsText = Files::ReadAllText(PlatformPrefs::FilePath()).value_or("");
    // An empty file, imported on the other machine, would replace the progress there with
    // nothing; a mistyped --data-dir is the usual cause.
    if (contents.prefsText.empty() && contents.settingsText.empty())
        return {false,
                "there is no progress in " + Files::PersistentDataPath() + " to export; nothing was written"};
    if (!Files::WriteAllTextAtomic(path, Compose(contents))) return {false, "cannot write " + path};
    return {true, "progress written to " + path};
}

Result Import(const std::string& path) {
    // A folder would read as empty; a device such as /dev/zero would never end, so at most
    // one byte more than a progress file may hold is read.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return {false, path + ": this is a folder, not a progress file; nothing was changed"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {false, "cannot read " + path};
    std::string text(MAX_FILE_BYTES + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    if (in.bad()) return {false, "cannot read " + path};
    text.resize(size_t(in.gcount()));
    if (text.size() > MAX_FILE_BYTES)
        return {false, path + ": this file is far too large to be a progress file; nothing was changed"};
    Contents contents;
    std::string error;
    if (!Parse(text, contents, error)) return {false, path + ": " + error + "; nothing was changed"};

    const std::string prefsPath = Utilities::PlayerPrefs::FileName();
    const std::string securePath = Utilities::PlayerPrefs::SecureFileName();
    const std::string settingsPath = PlatformPrefs::FilePath();
    const std::string stamp = Timestamp();
    bool backedUp = true;
    std::string kept;
    for (const std::string& file : {prefsPath, securePath, settingsPath}) {
        std::string copy = BackUp(file, stamp, backedUp);
        if (!copy.empty()) kept += (kept.empty() ? "" : ", ") + copy;
    }
    if (!backedUp) return {false, "cannot back up the current progress; nothing was changed"};

    if (!Files::WriteAllTextAtomic(prefsPath, contents.prefsText) ||
        !Files::WriteAllTextAtomic(settingsPath, contents.settingsText))
        return {false, "cannot write the imported progress; the earlier files are kept as " + kept};
    // The encrypted form would otherwise shadow the imported table; its backup is kept.
    if (Files::Exists(securePath)) Files::Delete(securePath);
    Utilities::PlayerPrefs::ResetForTests();
    PlatformPrefs::ResetForTests();
    std::string message = "progress imported from " + path;
    if (!kept.empty()) message += "; the earlier progress is kept as " + kept;
    return {true, message};
}

}  // namespace ProgressTransfer
