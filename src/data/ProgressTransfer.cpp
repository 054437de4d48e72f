#include "data/ProgressTransfer.h"

#include <nettle/sha2.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "data/PlayerPrefs.h"
#include "data/PlayerPrefsFormat.h"
#include "platform/Device.h"
#include "platform/Files.h"

namespace ProgressTransfer {
namespace {

// Gives 64 lower-case digits, the high half of each byte first, so 0x3f becomes "3f". Parse
// compares the result as plain text, so the same digest in capitals would be refused.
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
    // The count leaves out the closing line feed: "abc" becomes "prefs 3\nabc\n". Because the
    // length is given, the text may itself contain line feeds.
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
    // Nine digits at most keep stoul from throwing and the sum below from wrapping round.
    if (count.empty() || count.size() > 9 || count.find_first_not_of("0123456789") != std::string::npos) {
        error = "the " + name + " section has a bad length";
        return false;
    }
    size_t size = std::stoul(count);
    // The extra byte is the closing line feed. For "prefs 3\nabc\n" `at` is 8 here, and 8 + 3 + 1
    // equals the 12 bytes present. The size test has to come first, since it keeps the index in
    // range.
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
            // A backslash takes the next character with it, so "a\=b" has no separator and fails,
            // while "a\=b=c" passes.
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
    // A second import within the same second finds the name taken and gets "-2" at the end, then
    // "-3".
    for (int n = 2; Files::Exists(target); ++n) target = path + ".backup-" + stamp + "-" + std::to_string(n);
    // The flag is never set back to true, so a caller can pass one flag through several calls and
    // test it once.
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
    // What the store could not read back would be set aside at the next start and lost.
    size_t unreadable = 0;
    Utilities::PrefsFormat::Deserialize(Utilities::PrefsFormat::TrimTrailingLineFeed(contents.prefsText),
                                        &unreadable);
    if (unreadable > 0) {
        error = std::to_string(unreadable) + (unreadable == 1 ? " entry" : " entries") +
                " of its progress cannot be read";
        return false;
    }
    // Export never writes such a file: it would replace the progress here with nothing.
    if (contents.prefsText.empty() && contents.settingsText.empty()) {
        error = "the file holds no progress and no settings";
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

namespace {

std::function<void(ImportStep)> g_stepHook;

void Reached(ImportStep step) {
    if (g_stepHook) g_stepHook(step);
}

// The files an import replaces, known without starting the store (which would read the old
// progress before an interrupted import is settled).
struct Targets {
    std::string folder, prefs, secure, settings, marker;
};
Targets CurrentTargets() {
    PlatformPrefs::MoveOldSettings();
    Targets t;
    t.folder = Files::PersistentDataPath();
    t.prefs = t.folder + "/PlayerPrefs.txt";
    t.secure = t.folder + "/AdvancedPlayerPrefs.txt";
    t.settings = PlatformPrefs::FilePath();
    t.marker = t.folder + "/" + IMPORT_MARKER_NAME;
    return t;
}

std::string NewCopy(const std::string& target) { return target + ".import-new"; }

constexpr const char* kMarkerHeader = "bubblepaws-import 1";

// Owns the data folder for one command; a folder this process already held stays held.
struct FolderHold {
    bool ok = false;
    bool heldBefore = false;
    std::string why;
    explicit FolderHold(const std::string& folder) {
        heldBefore = Files::HoldsDataFolder(folder);
        ok = Files::AcquireDataFolder(folder, why);
    }
    ~FolderHold() {
        if (ok && !heldBefore) Files::ReleaseDataFolder();
    }
};

std::string InUse(const Targets& t, const std::string& why) {
    return "the data folder " + t.folder + " cannot be used: " + why +
           "; close the game first. Nothing was changed";
}

}  // namespace

std::string CompletePendingImport() {
    const Targets t = CurrentTargets();
    auto marker = Files::ReadAtMost(t.marker, 1 << 16);
    if (!marker) {
        // Stopped before the marker: the new files are incomplete as a pair, so the old ones stay.
        bool dropped = false;
        for (const std::string& target : {t.prefs, t.settings})
            if (Files::Exists(NewCopy(target))) dropped = Files::Delete(NewCopy(target)) || dropped;
        return dropped ? "an import that was interrupted before it began replacing the progress was undone"
                       : "";
    }
    // Both new files were whole before the marker was written: finish what it lists.
    std::istringstream lines(*marker);
    std::string line;
    bool known = std::getline(lines, line) && line == kMarkerHeader;
    while (known && std::getline(lines, line)) {
        if (line == "replace " + t.prefs || line == "replace " + t.settings) {
            std::string target = line.substr(8);
            if (Files::Exists(NewCopy(target))) Files::Rename(NewCopy(target), target);
        } else if (line == "delete " + t.secure) {
            Files::Delete(t.secure);
        }
    }
    Files::Delete(t.marker);
    return known ? "an import that was interrupted has been completed" : "";
}

Result Export(const std::string& path) {
    const Targets t = CurrentTargets();
    FolderHold hold(t.folder);
    if (!hold.ok) return {false, InUse(t, hold.why)};
    CompletePendingImport();
    Contents contents;
    contents.prefsText = Utilities::PlayerPrefs::SerializedTable();
    contents.settingsText = Files::ReadAllText(PlatformPrefs::FilePath()).value_or("");
    // An empty file, imported on the other machine, would replace the progress there with
    // nothing; a mistyped --data-dir is the usual cause.
    if (contents.prefsText.empty() && contents.settingsText.empty())
        return {false, "there is no progress in " + t.folder + " to export; nothing was written"};
    std::string text = Compose(contents);
    if (path == STANDARD_STREAM) {
        bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
        ok = std::fflush(stdout) == 0 && ok && !std::ferror(stdout);
        if (!ok) return {false, "cannot write the progress to standard output: " + Files::ErrorText(errno)};
        return {true, "progress written to standard output"};
    }
    std::string why;
    if (!Files::WriteAllTextAtomic(path, text, why)) return {false, "cannot write " + path + ": " + why};
    return {true, "progress written to " + path};
}

Result Import(const std::string& path) {
    // Everything the file says is checked before anything is changed; the size cap and the
    // regular-file check come before reading (a FIFO would block, /dev/zero never end).
    std::string why;
    std::optional<std::string> text = path == STANDARD_STREAM
                                          ? Files::ReadStandardInput(MAX_FILE_BYTES, why)
                                          : Files::ReadRegularFile(path, MAX_FILE_BYTES, why);
    const std::string shown = path == STANDARD_STREAM ? "standard input" : path;
    if (!text) return {false, "cannot read " + shown + ": " + why + "; nothing was changed"};
    Contents contents;
    std::string error;
    if (!Parse(*text, contents, error)) return {false, shown + ": " + error + "; nothing was changed"};

    const Targets t = CurrentTargets();
    FolderHold hold(t.folder);
    if (!hold.ok) return {false, InUse(t, hold.why)};
    CompletePendingImport();
    const std::string stamp = Timestamp();
    bool backedUp = true;
    std::string kept;
    for (const std::string& file : {t.prefs, t.secure, t.settings}) {
        std::string copy = BackUp(file, stamp, backedUp);
        if (!copy.empty()) kept += (kept.empty() ? "" : ", ") + copy;
    }
    if (!backedUp) return {false, "cannot back up the current progress; nothing was changed"};
    Reached(ImportStep::BackedUp);

    // The two files change together: both new ones are written beside the old, then a marker
    // says they are whole, then they are renamed into place. A start that finds the marker
    // finishes the renames; one that finds new files without it removes them.
    bool written = Files::WriteAllTextAtomic(NewCopy(t.prefs), contents.prefsText, why);
    if (written) {
        Reached(ImportStep::NewProgressWritten);
        written = Files::WriteAllTextAtomic(NewCopy(t.settings), contents.settingsText, why);
    }
    if (written) {
        Reached(ImportStep::NewSettingsWritten);
        std::string marker = std::string(kMarkerHeader) + "\nreplace " + t.prefs + "\nreplace " + t.settings +
                             "\ndelete " + t.secure + "\n";
        written = Files::WriteAllTextAtomic(t.marker, marker, why);
    }
    if (!written) {
        Files::Delete(NewCopy(t.prefs));
        Files::Delete(NewCopy(t.settings));
        return {false, "cannot write the imported progress (" + why + "); nothing was changed"};
    }
    Reached(ImportStep::MarkerWritten);
    // From here on the import is decided: whatever stops it, the next start completes it.
    bool moved = Files::Rename(NewCopy(t.prefs), t.prefs);
    Reached(ImportStep::ProgressReplaced);
    moved = Files::Rename(NewCopy(t.settings), t.settings) && moved;
    Reached(ImportStep::SettingsReplaced);
    // The encrypted form would otherwise shadow the imported table; its backup is kept.
    if (Files::Exists(t.secure)) Files::Delete(t.secure);
    Reached(ImportStep::EncryptedRemoved);
    if (moved) Files::Delete(t.marker);
    Reached(ImportStep::Done);
    Utilities::PlayerPrefs::ResetForTests();
    PlatformPrefs::ResetForTests();
    if (!moved)
        return {false,
                "the imported progress could not be put in place; the next start of the game completes it"};
    std::string message = "progress imported from " + shown;
    if (!kept.empty()) message += "; the earlier progress is kept as " + kept;
    return {true, message};
}

void SetImportStepHookForTests(std::function<void(ImportStep)> hook) { g_stepHook = std::move(hook); }

}  // namespace ProgressTransfer
