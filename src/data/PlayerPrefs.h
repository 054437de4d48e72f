#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Utilities {

// The player's progress: a static, typed key/value table read from the persistent data
// folder at its first use and written back only by Flush. The file is plain text
// ("/PlayerPrefs.txt") or the same text DES-encrypted and Base64-encoded
// ("/AdvancedPlayerPrefs.txt"); the game writes the plain form.
class PlayerPrefs {
  public:
    PlayerPrefs() = delete;

    static bool HasKey(const std::string& key);

    // Replace whatever the key held, of any type, and mark the table changed.
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetBool(const std::string& key, bool value);
    static void SetLong(const std::string& key, int64_t value);

    // Without a default: the stored value, or nothing / 0 / false when the key is absent.
    // These never add a key. GetString gives the text form of a value of any type.
    static std::optional<std::string> GetString(const std::string& key);
    static int32_t GetInt(const std::string& key);
    static int64_t GetLong(const std::string& key);
    static float GetFloat(const std::string& key);
    static bool GetBool(const std::string& key);

    // With a default: an absent key is added with the default (and the table marked
    // changed), so every key the game has read is in the file after the next Flush.
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static int32_t GetInt(const std::string& key, int32_t defaultValue);
    static int64_t GetLong(const std::string& key, int64_t defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static bool GetBool(const std::string& key, bool defaultValue);

    // Neither marks the table changed: on their own they never reach the file.
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    static bool WasReadPlayerPrefsFileEncrypted();
    // When on, Flush writes the encrypted file instead of the plain one.
    static void EnableEncryption(bool enabled);

    // Writes the whole table when it has changed since the start. The new file replaces the
    // old one atomically; the file of the other form is deleted only after that succeeded.
    // On failure a warning is logged, nothing is deleted and the next Flush tries again.
    static void Flush();

    // The encryption key (also the IV) is these 4 characters followed by the first 4 of the
    // device identifier, each non-ASCII character as "?". An identifier shorter than 4
    // characters is padded with "0" at the end; a prefix of another length is cut or padded
    // the same way. The prefix comes from the last call below, else from the environment
    // variable BUBBLEPAWS_PREFS_KEY, else it is DEFAULT_KEY_PREFIX. It is read when the store
    // starts and when it is set; it survives ResetForTests.
    static constexpr const char* DEFAULT_KEY_PREFIX = "BPAW";
    static void SetEncryptionKeyPrefix(std::optional<std::string> prefix);
    static std::string EncryptionKeyPrefix();

    // The whole table in the file's plain text form (starts the store).
    static std::string SerializedTable();

    // Paths of the two files (starts the store).
    static std::string FileName();
    static std::string SecureFileName();

    // Forgets everything, as after an application restart: the next use reads the file
    // again from the persistent data folder set at that time.
    static void ResetForTests();
};

}  // namespace Utilities
