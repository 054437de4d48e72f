#include "data/PlayerPrefs.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "data/DesCbc.h"
#include "data/PlayerPrefsFormat.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/SaveNotice.h"

namespace Utilities {
namespace {

namespace Fmt = PrefsFormat;
using Fmt::Value;

struct State {
    bool started = false;
    Fmt::Table playerPrefsHashtable;
    bool hashTableChanged = false;
    std::string serializedOutput;
    std::string serializedInput;
    std::string fileName;
    std::string secureFileName;
    DesCbc::Block bytes{};
    bool wasEncrypted = false;
    bool securityModeEnabled = false;
    bool writeFailureReported = false;  // said once until a write works again
    // An unreadable file that could not be moved aside; Flush must not delete it.
    std::string keepPath;
    // A file read only in part: its path and bytes, copied aside before the first Flush
    // replaces or deletes it.
    std::string partlyReadPath;
    std::string partlyReadContent;
};

State& S() {
    static State state;
    return state;
}

std::optional<std::string> g_prefixOverride;

// One UTF-8 character from the front of text; invalid bytes count as one character each.
size_t CharLength(std::string_view text) {
    unsigned char c = static_cast<unsigned char>(text[0]);
    size_t length = c < 0x80             ? 1
                    : (c & 0xE0) == 0xC0 ? 2
                    : (c & 0xF0) == 0xE0 ? 3
                    : (c & 0xF8) == 0xF0 ? 4
                                         : 1;
    if (length > text.size() || !Fmt::IsValidUtf8(text.substr(0, length))) length = 1;
    return length;
}

size_t CharCount(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += CharLength(text.substr(i))) ++count;
    return count;
}

// The first four characters as ASCII bytes, "?" for anything else, padded with "0".
std::string FirstFourAscii(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size() && out.size() < 4;) {
        size_t length = CharLength(text.substr(i));
        out += length == 1 && static_cast<unsigned char>(text[i]) < 0x80 ? text[i] : '?';
        i += length;
    }
    out.resize(4, '0');
    return out;
}

DesCbc::Block BuildKey() {
    std::string prefix = PlayerPrefs::EncryptionKeyPrefix();
    if (CharCount(prefix) != 4) {
        Debug::LogWarning("PlayerPrefs: the encryption key prefix must be 4 characters long; using \"" +
                          FirstFourAscii(prefix) + "\"");
    }
    std::string id = Device::UniqueIdentifier();
    if (CharCount(id) < 4) {
        Debug::LogWarning(
            "PlayerPrefs: the device identifier is shorter than 4 characters; padding it with \"0\"");
    }
    std::string text = FirstFourAscii(prefix) + FirstFourAscii(id);
    DesCbc::Block key{};
    std::copy(text.begin(), text.end(), key.begin());
    return key;
}

std::string Encrypt(const std::string& text) {
    if (text.empty()) return {};
    return DesCbc::Base64Encode(DesCbc::Encrypt(text, S().bytes, S().bytes));
}

std::optional<std::string> Decrypt(std::string_view text) {
    if (text.empty()) return std::string();
    auto cipher = DesCbc::Base64Decode(text);
    if (!cipher) return std::nullopt;
    auto plain = DesCbc::Decrypt(*cipher, S().bytes, S().bytes);
    // A wrong key that happens to leave valid padding still yields bytes that are not UTF-8.
    if (!plain || !Fmt::IsValidUtf8(*plain)) return std::nullopt;
    return plain;
}

bool ModifiedLater(const std::string& a, const std::string& b) {
    std::error_code ea, eb;
    auto ta = std::filesystem::last_write_time(a, ea);
    auto tb = std::filesystem::last_write_time(b, eb);
    return !ea && !eb && ta > tb;
}

// "<path>.unreadable", else the first free "<path>.unreadable.<n>": an earlier copy is never
// overwritten. Nothing when a thousand are taken.
std::optional<std::string> FreeAsideName(const std::string& path) {
    std::string target = path + ".unreadable";
    for (int n = 1; Files::Exists(target); ++n) {
        if (n >= 1000) return std::nullopt;
        target = path + ".unreadable." + std::to_string(n);
    }
    return target;
}

// Keeps a file we could not read out of Flush's way instead of letting it be deleted.
void MoveAside(const std::string& path) {
    std::optional<std::string> target = FreeAsideName(path);
    if (target && Files::Rename(path, *target)) {
        Debug::LogError("PlayerPrefs: kept the unreadable file as " + *target);
    } else {
        Debug::LogError("PlayerPrefs: could not move the unreadable file " + path +
                        " aside; leaving it in place");
        S().keepPath = path;
    }
}

// Copies a file that was read only in part before anything replaces it. False when the copy
// could not be made: then the file must stay as it is.
bool KeepPartlyReadFile() {
    State& s = S();
    if (s.partlyReadPath.empty()) return true;
    std::optional<std::string> target = FreeAsideName(s.partlyReadPath);
    if (!target || !Files::WriteAllTextAtomic(*target, s.partlyReadContent)) {
        Debug::LogError("PlayerPrefs: could not keep a copy of the partly unreadable " + s.partlyReadPath +
                        "; not writing over it");
        return false;
    }
    Debug::LogError("PlayerPrefs: kept the partly unreadable file as " + *target);
    s.partlyReadPath.clear();
    s.partlyReadContent.clear();
    return true;
}

std::optional<std::string> ReadSource(const std::string& path, bool encrypted, std::string* raw) {
    auto text = Files::ReadAllText(path);
    if (!text) {
        Debug::LogError("PlayerPrefs: cannot read " + path + "; starting without it");
        return std::nullopt;
    }
    *raw = *text;
    std::string_view content = Fmt::SkipByteOrderMark(*text);
    if (!encrypted) return std::string(content);
    auto plain = Decrypt(content);
    if (!plain) {
        Debug::LogError("PlayerPrefs: cannot decrypt " + path +
                        " (written on another device, or damaged); starting without it");
    }
    return plain;
}

void Start() {
    State& s = S();
    if (s.started) return;
    s.started = true;
    std::string folder = Files::PersistentDataPath();
    s.fileName = folder + "/PlayerPrefs.txt";
    s.secureFileName = folder + "/AdvancedPlayerPrefs.txt";
    s.bytes = BuildKey();
    s.wasEncrypted = false;
    s.securityModeEnabled = false;

    struct Source {
        std::string path;
        bool encrypted;
    };
    std::vector<Source> sources;
    bool haveSecure = Files::Exists(s.secureFileName);
    bool havePlain = Files::Exists(s.fileName);
    if (haveSecure && havePlain) {
        // Only an interrupted Flush leaves both; the newer one holds the latest progress.
        bool plainFirst = ModifiedLater(s.fileName, s.secureFileName);
        Debug::LogWarning("PlayerPrefs: found both " + s.fileName + " and " + s.secureFileName +
                          "; reading the newer one, " + (plainFirst ? s.fileName : s.secureFileName));
        sources = {{s.fileName, false}, {s.secureFileName, true}};
        if (!plainFirst) std::swap(sources[0], sources[1]);
    } else if (haveSecure) {
        sources = {{s.secureFileName, true}};
    } else if (havePlain) {
        sources = {{s.fileName, false}};
    }
    std::string raw, readPath;
    for (const Source& source : sources) {
        if (auto text = ReadSource(source.path, source.encrypted, &raw)) {
            s.serializedInput = std::move(*text);
            s.wasEncrypted = source.encrypted;
            readPath = source.path;
            break;
        }
        MoveAside(source.path);
    }

    if (!s.serializedInput.empty()) {
        size_t unreadable = 0;
        s.playerPrefsHashtable = Fmt::Deserialize(Fmt::TrimTrailingLineFeed(s.serializedInput), &unreadable);
        if (unreadable > 0) {
            // Writing the table back would drop those entries for good.
            Debug::LogError("PlayerPrefs: " + std::to_string(unreadable) + " entries of " + readPath +
                            " could not be read; the file is kept aside before it is next written");
            s.partlyReadPath = readPath;
            s.partlyReadContent = std::move(raw);
        }
    }
}

const Value* Find(const std::string& key) {
    Start();
    auto it = S().playerPrefsHashtable.find(key);
    return it == S().playerPrefsHashtable.end() ? nullptr : &it->second;
}

void Put(const std::string& key, Value value) {
    Start();
    S().playerPrefsHashtable.insert_or_assign(key, std::move(value));
    S().hashTableChanged = true;
}

// The stored value as T; a value of another type is converted through its text form when
// that reads as a T (an Int64 of 5 as an Int32), else nothing.
template <typename T>
std::optional<T> As(const std::string& key, const Value& value) {
    if (auto* v = std::get_if<T>(&value)) return *v;
    // An entry of an unknown type has no value; its error was logged when it was read.
    if (std::holds_alternative<Fmt::UnknownValue>(value)) return std::nullopt;
    std::string wanted = Fmt::TypeName(Value(T{}));
    if (auto parsed = Fmt::Parse(Fmt::TextForm(value), wanted)) return std::get<T>(*parsed);
    Debug::LogWarning("PlayerPrefs: \"" + key + "\" holds a " + Fmt::TypeName(value) + ", not a " + wanted);
    return std::nullopt;
}

template <typename T>
T Get(const std::string& key) {
    const Value* value = Find(key);
    if (!value) return T{};
    return As<T>(key, *value).value_or(T{});
}

template <typename T>
T GetOrInsert(const std::string& key, T defaultValue) {
    const Value* value = Find(key);
    if (!value) {
        Put(key, Value(defaultValue));
        return defaultValue;
    }
    return As<T>(key, *value).value_or(defaultValue);
}

}  // namespace

bool PlayerPrefs::HasKey(const std::string& key) { return Find(key) != nullptr; }

void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, Value(value)); }
void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Put(key, Value(value)); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, Value(value)); }
void PlayerPrefs::SetBool(const std::string& key, bool value) { Put(key, Value(value)); }
void PlayerPrefs::SetLong(const std::string& key, int64_t value) { Put(key, Value(value)); }

std::optional<std::string> PlayerPrefs::GetString(const std::string& key) {
    const Value* value = Find(key);
    if (!value || std::holds_alternative<Fmt::UnknownValue>(*value)) return std::nullopt;
    return Fmt::TextForm(*value);
}
int32_t PlayerPrefs::GetInt(const std::string& key) { return Get<int32_t>(key); }
int64_t PlayerPrefs::GetLong(const std::string& key) { return Get<int64_t>(key); }
float PlayerPrefs::GetFloat(const std::string& key) { return Get<float>(key); }
bool PlayerPrefs::GetBool(const std::string& key) { return Get<bool>(key); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const Value* value = Find(key);
    if (!value) {
        Put(key, Value(defaultValue));
        return defaultValue;
    }
    if (std::holds_alternative<Fmt::UnknownValue>(*value)) return defaultValue;
    return Fmt::TextForm(*value);
}
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    return GetOrInsert(key, defaultValue);
}
int64_t PlayerPrefs::GetLong(const std::string& key, int64_t defaultValue) {
    return GetOrInsert(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return GetOrInsert(key, defaultValue);
}
bool PlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    return GetOrInsert(key, defaultValue);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Start();
    S().playerPrefsHashtable.erase(key);
}

void PlayerPrefs::DeleteAll() {
    Start();
    S().playerPrefsHashtable.clear();
}

bool PlayerPrefs::WasReadPlayerPrefsFileEncrypted() {
    Start();
    return S().wasEncrypted;
}

void PlayerPrefs::EnableEncryption(bool enabled) {
    Start();
    S().securityModeEnabled = enabled;
}

void PlayerPrefs::Flush() {
    Start();
    State& s = S();
    if (!s.hashTableChanged) return;
    s.serializedOutput = Fmt::Serialize(s.playerPrefsHashtable);
    const bool secure = s.securityModeEnabled;
    const std::string& target = secure ? s.secureFileName : s.fileName;
    const std::string& other = secure ? s.fileName : s.secureFileName;
    std::string text = secure ? Encrypt(s.serializedOutput) : s.serializedOutput;
    if (!KeepPartlyReadFile()) return;  // the table stays changed; the next Flush tries again
    std::string why;
    if (!Files::WriteAllTextAtomic(target, text, why)) {
        // The old file is untouched and the table stays changed, so the next Flush retries. Every
        // save would fail the same way: it is said once, not at every coin.
        if (!s.writeFailureReported) {
            std::string reason = Files::DataFolderProblem().value_or(why);
            Debug::LogWarning("PlayerPrefs::Flush() opening file for writing failed: " + target + ": " +
                              reason + " (progress is kept in memory; said once until a write works)");
            SaveNotice::Report(reason);
        }
        s.writeFailureReported = true;
        return;
    }
    if (s.writeFailureReported) Debug::Log("PlayerPrefs: " + target + " written again");
    s.writeFailureReported = false;
    if (other != s.keepPath && Files::Exists(other) && !Files::Delete(other)) {
        Debug::LogWarning("PlayerPrefs: could not delete the old file " + other);
    }
    s.serializedOutput.clear();
}

void PlayerPrefs::SetEncryptionKeyPrefix(std::optional<std::string> prefix) {
    g_prefixOverride = std::move(prefix);
    if (S().started) S().bytes = BuildKey();
}

std::string PlayerPrefs::EncryptionKeyPrefix() {
    if (g_prefixOverride) return *g_prefixOverride;
    if (const char* env = std::getenv("BUBBLEPAWS_PREFS_KEY"); env && *env) return env;
    return DEFAULT_KEY_PREFIX;
}

std::string PlayerPrefs::FileName() {
    Start();
    return S().fileName;
}

std::string PlayerPrefs::SecureFileName() {
    Start();
    return S().secureFileName;
}

std::string PlayerPrefs::SerializedTable() {
    Start();
    return Fmt::Serialize(S().playerPrefsHashtable);
}

void PlayerPrefs::ResetForTests() { S() = State{}; }

}  // namespace Utilities
