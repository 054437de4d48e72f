/*
 * Checks the encrypted form of the preferences file: the exact text written, how the key is put
 * together, and which file is read when there is a choice. Ciphertexts made with openssl are the
 * fixed point, so a matching mistake in encrypting and decrypting cannot pass. After Restart() the
 * next access reads the files again, which lets a test open its log capture in between. Encryption
 * is then off until it is enabled again, but an encrypted file is still recognised and read.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>

#include "PlayerPrefsTestSupport.h"
#include "data/PlayerPrefs.h"
#include "platform/Debug.h"

using Utilities::PlayerPrefs;

namespace {

// Checked with: printf 'Coin : 25 : System.Int32' |
//   openssl enc -des-cbc -K 4142434431323334 -iv 4142434431323334 -base64 -provider legacy -provider default
constexpr const char* kCoinVector = "ljS5kOVxZ+5La/a8N26r8IlcCqnxokuHUwYb3/hLIX4=";
// The same command with key = IV = "BPAW0000" (4250415730303030) on
// "Coin : 25 : System.Int32 ; Rated : True : System.Boolean".
constexpr const char* kDefaultPrefixEmptyIdVector =
    "U1LBzjm5HRSrvonxjHyNMbq+YbVlky9kQ0sMXJSS6M9C1A0xhwLrtu4bTTu9yEx0UzQEZKiPD0j9cmcnR1YwmA==";

TEST_F(PlayerPrefsTest, EncryptedWriteMatchesTheOpensslVector) {
    PlayerPrefs::EnableEncryption(true);
    PlayerPrefs::SetInt("Coin", 25);
    PlayerPrefs::Flush();
    EXPECT_EQ(Read(Secure()), kCoinVector);
    EXPECT_FALSE(Exists(Plain()));
}

TEST_F(PlayerPrefsTest, EncryptedFileReadsBackAndTheFirstFlushLeavesOnlyThePlainFile) {
    // The value contains both separators of the file format, a backslash and a two-byte character,
    // so it comes back intact only if the escaping and the encryption both keep it.
    PlayerPrefs::SetString("msg", "a ; b : c \\ é");
    PlayerPrefs::SetInt("Coin", 25);
    PlayerPrefs::SetBool("Rated", true);
    PlayerPrefs::Flush();
    ASSERT_TRUE(Exists(Plain()));
    PlayerPrefs::EnableEncryption(true);
    PlayerPrefs::Flush();
    EXPECT_FALSE(Exists(Plain())) << "the plain file goes once the encrypted one is written";
    std::string stored = Read(Secure());
    EXPECT_EQ(stored.find("Coin"), std::string::npos) << stored;

    Restart();
    EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
    EXPECT_EQ(PlayerPrefs::GetString("msg"), "a ; b : c \\ é");
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 25);
    // Encryption was not enabled after the restart, so this change is written to the plain file,
    // and the encrypted one is removed.
    PlayerPrefs::SetInt("Coin", 30);
    PlayerPrefs::Flush();
    EXPECT_TRUE(Exists(Plain()));
    EXPECT_FALSE(Exists(Secure()));

    Restart();
    EXPECT_FALSE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 30);
    EXPECT_TRUE(PlayerPrefs::GetBool("Rated"));
}

TEST_F(PlayerPrefsTest, KeyIsPrefixPlusFirstFourIdentifierCharacters) {
    struct Case {
        const char* id;
        std::optional<std::string> prefix;  // nullopt: environment or default
        const char* env;                    // nullptr: unset
        const char* file;
    };
    // The key is eight characters, a prefix of four and the first four of the identifier. A longer
    // identifier is cut, a short one filled up with zeros. Without a prefix set by the program the
    // environment variable is used, and without that the default.
    const Case cases[] = {
        {"1234abcd", "ABCD", nullptr, kCoinVector},
        {"1234", "ABCD", nullptr, kCoinVector},
        {"1234zzzzzzzz", std::nullopt, "ABCD", kCoinVector},
        {"12", "ABCD", nullptr, nullptr},  // padded to "1200": written and read back below
        {"", std::nullopt, nullptr, kDefaultPrefixEmptyIdVector},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("id ") + c.id);
        // Both files go, because a leftover from the case before could be read instead of the one
        // under test.
        Files::Delete(Secure());
        Files::Delete(Plain());
        if (c.env) {
            setenv("BUBBLEPAWS_PREFS_KEY", c.env, 1);
        } else {
            // A variable set by an earlier case lasts for the whole process, so it has to be
            // removed explicitly.
            unsetenv("BUBBLEPAWS_PREFS_KEY");
        }
        PlayerPrefs::SetEncryptionKeyPrefix(c.prefix);
        Device::SetUniqueIdentifierOverride(c.id);
        if (c.file) {
            Write(Secure(), c.file);
        } else {
            Restart();
            PlayerPrefs::EnableEncryption(true);
            PlayerPrefs::SetInt("Coin", 25);
            PlayerPrefs::Flush();
            // The file was written with the identifier "12". Reading it as "1200" works only if
            // both give the same key.
            Device::SetUniqueIdentifierOverride("1200");
        }
        Restart();
        Debug::Capture log;
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 25);
        EXPECT_TRUE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
        EXPECT_EQ(log.count(Debug::Level::Error), 0u);
    }
    unsetenv("BUBBLEPAWS_PREFS_KEY");
    // The last case left no prefix set, so with the variable gone the default is reported.
    EXPECT_EQ(PlayerPrefs::EncryptionKeyPrefix(), "BPAW");
}

TEST_F(PlayerPrefsTest, AnUndecryptableFileIsMovedAsideNotDeleted) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The first 20 base64 characters still decode, but to 15 bytes, which is not a whole number of
    // 8-byte DES blocks. The binary case passes its length of 11 because the text starts with a
    // zero byte, which would otherwise end it.
    const Case cases[] = {
        {"another device", kCoinVector},  // read below with identifier "9999..."
        {"not base64", "this is not base64 at all!"},
        {"truncated", std::string(kCoinVector).substr(0, 20)},
        {"binary", std::string("\x00\xff\x10\x80garbage", 11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the name free again, each case finds its copy under the plain suffix and not under
        // a numbered one.
        std::filesystem::remove(Secure().append(".unreadable"));
        // The flush of the case before left a plain file holding this key, which would be read
        // once decryption fails.
        Files::Delete(Plain());
        Write(Secure(), c.content);
        Device::SetUniqueIdentifierOverride("9999abcd");
        Restart();
        Debug::Capture log;
        EXPECT_FALSE(PlayerPrefs::HasKey("Coin"));
        EXPECT_FALSE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
        EXPECT_TRUE(log.contains(Debug::Level::Error, "cannot decrypt " + Secure()));
        EXPECT_FALSE(Exists(Secure()));
        EXPECT_EQ(Read(Secure() + ".unreadable"), c.content);

        PlayerPrefs::SetInt("Coin", 1);
        PlayerPrefs::Flush();
        EXPECT_EQ(Read(Plain()), "Coin : 1 : System.Int32");
        EXPECT_EQ(Read(Secure() + ".unreadable"), c.content) << "still kept after a flush";
    }
    // A second unreadable file does not replace the first one set aside.
    Write(Secure(), "junk");
    // The name without a number is still taken by the last case, so this file becomes number 1.
    // The key comes from the plain file which that case flushed.
    Restart();
    EXPECT_TRUE(PlayerPrefs::HasKey("Coin")) << "the plain file is still read when the encrypted one fails";
    EXPECT_EQ(Read(Secure() + ".unreadable.1"), "junk");
}

TEST_F(PlayerPrefsTest, WhenBothFilesExistTheNewerOneIsRead) {
    using namespace std::chrono_literals;
    Write(Plain(), "Coin : 7 : System.Int32");
    Write(Secure(), kCoinVector);  // Coin 25
    auto now = std::filesystem::file_time_type::clock::now();
    // Trying both orders rules out a fixed preference for one of the files. The value tells which
    // was read: 7 is in the plain file, 25 in the encrypted one.
    for (bool plainNewer : {true, false}) {
        // The times are set by hand, since two files written one after the other may carry the
        // same time.
        std::filesystem::last_write_time(Plain(), plainNewer ? now : now - 10s);
        std::filesystem::last_write_time(Secure(), plainNewer ? now - 10s : now);
        Restart();
        Debug::Capture log;
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), plainNewer ? 7 : 25);
        EXPECT_EQ(PlayerPrefs::WasReadPlayerPrefsFileEncrypted(), !plainNewer);
        EXPECT_TRUE(log.contains(Debug::Level::Warning, "found both"));
    }
}

}  // namespace
