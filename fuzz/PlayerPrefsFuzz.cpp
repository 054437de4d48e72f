// libFuzzer target for reading the preference file. The first input byte picks the path:
//   0: the plain text parser, 1: the encrypted form, 2: the whole store reading a real file.
// Besides not crashing, whatever was read must write out and read back to the same table
// without a single warning.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/DesCbc.h"
#include "data/PlayerPrefs.h"
#include "data/PlayerPrefsFormat.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Files.h"

namespace Fmt = Utilities::PrefsFormat;

namespace {

const DesCbc::Block kKey = {'B', 'P', 'A', 'W', '1', '2', '3', '4'};

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// NaN never equals itself, so tables are compared by what would be written.
bool SameTable(const Fmt::Table& a, const Fmt::Table& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [key, value] : a) {
        auto it = b.find(key);
        if (it == b.end()) return false;
        if (Fmt::TypeName(value) != Fmt::TypeName(it->second)) return false;
        if (Fmt::TextForm(value) != Fmt::TextForm(it->second)) return false;
    }
    return true;
}

void CheckRoundTrip(const Fmt::Table& table) {
    std::string text = Fmt::Serialize(table);
    Fmt::Table written;
    {
        Debug::Capture log;
        written = Fmt::Deserialize(text);
        Check(log.count(Debug::Level::Warning) == 0);
    }
    // Everything comes back, except unknown entries whose type name could form a separator.
    for (const auto& [key, value] : table) {
        auto it = written.find(key);
        if (it == written.end()) {
            auto* unknown = std::get_if<Fmt::UnknownValue>(&value);
            Check(unknown && unknown->typeName.find_first_of(" ;:") != std::string::npos);
        } else {
            Check(Fmt::TypeName(value) == Fmt::TypeName(it->second));
            Check(Fmt::TextForm(value) == Fmt::TextForm(it->second));
        }
    }
    Check(written.size() <= table.size());
    Check(SameTable(Fmt::Deserialize(Fmt::Serialize(written)), written));

    std::string cipher = DesCbc::Encrypt(text, kKey, kKey);
    Check(DesCbc::Decrypt(cipher, kKey, kKey) == text);
    Check(DesCbc::Base64Decode(DesCbc::Base64Encode(cipher)) == cipher);
}

std::string FuzzFolder() {
    static const std::string dir = [] {
        std::string path =
            std::filesystem::temp_directory_path() / ("bp-prefs-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

void ThroughTheStore(std::string_view content, bool encrypted) {
    using Utilities::PlayerPrefs;
    std::string dir = FuzzFolder();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        std::filesystem::remove(entry.path(), ec);
    Files::WriteAllTextAtomic(dir + (encrypted ? "/AdvancedPlayerPrefs.txt" : "/PlayerPrefs.txt"),
                              std::string(content));
    PlayerPrefs::ResetForTests();
    PlayerPrefs::GetInt("Coin", 0);
    PlayerPrefs::GetBool("Rated");
    PlayerPrefs::GetString("LevelStar-1");
    PlayerPrefs::GetFloat("f");
    PlayerPrefs::GetLong("l", 3);
    PlayerPrefs::HasKey("LevelUnlocked-2");
    PlayerPrefs::WasReadPlayerPrefsFileEncrypted();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetEchoToStderr(false);
    Files::SetPersistentDataPath(FuzzFolder());
    Device::SetUniqueIdentifierOverride("1234abcd");
    Utilities::PlayerPrefs::SetEncryptionKeyPrefix("BPAW");
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(FuzzFolder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t mode = data[0] % 4;
    std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    Check(Fmt::Unescape(Fmt::Escape(input)) == input);
    switch (mode) {
        case 0: {
            Fmt::Table table = Fmt::Deserialize(Fmt::TrimTrailingLineFeed(Fmt::SkipByteOrderMark(input)));
            CheckRoundTrip(table);
            break;
        }
        case 1: {
            // Either Base64 text as it would sit in the file, or raw ciphertext.
            auto cipher = DesCbc::Base64Decode(input);
            auto plain = DesCbc::Decrypt(cipher ? *cipher : std::string(input), kKey, kKey);
            if (plain && Fmt::IsValidUtf8(*plain))
                CheckRoundTrip(Fmt::Deserialize(Fmt::TrimTrailingLineFeed(*plain)));
            break;
        }
        default:
            ThroughTheStore(input, mode == 3);
            break;
    }
    return 0;
}
