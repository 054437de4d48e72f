/*
 * Drives the static store through set, flush, restart and get, and compares both the returned
 * values and the exact text on disk. Setters and getters work on a table in memory, Flush writes
 * that table out, and Restart drops it so that the next getter has to load from the file. Flush
 * writes once something was set or a getter inserted its default; deletions alone do not trigger
 * it. Several tests therefore check that a file was left untouched, not just what it holds.
 */
#include "data/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <typeindex>
#include <vector>

#include "PlayerPrefsTestSupport.h"
#include "data/IUtilities.h"
#include "platform/Debug.h"

using Utilities::PlayerPrefs;

namespace {

TEST_F(PlayerPrefsTest, AllFiveTypesSurviveAFlushAndARestart) {
    PlayerPrefs::SetString("name", "Whiskers");
    PlayerPrefs::SetInt("int", INT_MIN);
    PlayerPrefs::SetInt("coins", 25);
    PlayerPrefs::SetBool("rated", true);
    PlayerPrefs::SetBool("muted", false);
    PlayerPrefs::SetFloat("volume", 0.1f);
    PlayerPrefs::SetFloat("tiny", -1.17549435e-38f);
    PlayerPrefs::SetLong("long", INT64_MAX);
    // Lies outside the 32-bit range, so any narrowing on the way to the file or back would show.
    PlayerPrefs::SetLong("negative", -9000000000LL);
    PlayerPrefs::Flush();

    std::string text = Read(Plain());
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    // Entries are looked up one at a time, which keeps the test independent of the order in which
    // the table is written.
    EXPECT_NE(text.find("coins : 25 : System.Int32"), std::string::npos) << text;
    EXPECT_NE(text.find("rated : True : System.Boolean"), std::string::npos) << text;
    EXPECT_NE(text.find("negative : -9000000000 : System.Int64"), std::string::npos) << text;
    EXPECT_NE(text.find(" : System.Single"), std::string::npos) << text;
    EXPECT_NE(text.find("name : Whiskers : System.String"), std::string::npos) << text;

    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Whiskers");
    EXPECT_EQ(PlayerPrefs::GetInt("int"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 25);
    EXPECT_TRUE(PlayerPrefs::GetBool("rated"));
    EXPECT_TRUE(PlayerPrefs::HasKey("muted"));
    // The default is the opposite of the stored value, so a lost entry would return true. HasKey
    // is asked first because this getter would insert its default for a missing key.
    EXPECT_FALSE(PlayerPrefs::GetBool("muted", true));
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), -1.17549435e-38f);
    EXPECT_EQ(PlayerPrefs::GetLong("long"), INT64_MAX);
    EXPECT_EQ(PlayerPrefs::GetLong("negative"), -9000000000LL);
    // GetString on a value of another type returns its text form, the same text the file holds.
    EXPECT_EQ(PlayerPrefs::GetString("rated"), "True");
    EXPECT_EQ(PlayerPrefs::GetString("coins", "x"), "25");
    EXPECT_FALSE(PlayerPrefs::WasReadPlayerPrefsFileEncrypted());
}

TEST_F(PlayerPrefsTest, SeparatorsAndBackslashesInKeysAndValuesReadBackUnchanged) {
    const std::vector<std::string> texts = {
        "a:b;c\\d",  ";",     ":",     "\\",     "\\\\", "\\;",          "\\:",   " ; ",         " : ",
        "x ; y : z", "end\\", " lead", "trail ", "",     "\\ ; \\ : \\", "; : ;", "LevelStar-57"};
    for (size_t i = 0; i < texts.size(); ++i) {
        // Each text is a key whose value is the next text, and the last wraps round to the first,
        // so all of them are tried in both roles. The "n" prefix gives the integers keys of their
        // own, "n" itself for the empty text.
        PlayerPrefs::SetString(texts[i], texts[(i + 1) % texts.size()]);
        PlayerPrefs::SetInt("n" + texts[i], int(i));
    }
    PlayerPrefs::Flush();
    Restart();
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(PlayerPrefs::GetString(texts[i]), texts[(i + 1) % texts.size()])
            << "key [" << texts[i] << "]";
        EXPECT_EQ(PlayerPrefs::GetInt("n" + texts[i]), int(i)) << "key [n" << texts[i] << "]";
    }
}

TEST_F(PlayerPrefsTest, EscapingFollowsTheFileFormat) {
    PlayerPrefs::SetString("a:b;c\\d", "v");
    PlayerPrefs::Flush();
    EXPECT_EQ(Read(Plain()), "a\\:b\\;c\\\\d : v : System.String");
}

TEST_F(PlayerPrefsTest, ReadsTheExampleFileInEitherOrder) {
    for (const char* text : {"Coin : 25 : System.Int32 ; Rated : True : System.Boolean",
                             "Rated : True : System.Boolean ; Coin : 25 : System.Int32",
                             "Rated : tRUE : System.Boolean ; Coin : 25 : System.Int32\r\n"}) {
        Write(Plain(), text);
        Restart();
        // The first getter starts the store, so the capture has to be open by then to hear what
        // loading logs.
        Debug::Capture log;
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 25) << text;
        EXPECT_TRUE(PlayerPrefs::GetBool("Rated")) << text;
        EXPECT_EQ(log.count(Debug::Level::Warning) + log.count(Debug::Level::Error), 0u) << text;
    }
}

TEST_F(PlayerPrefsTest, GettersWithADefaultInsertItAndThoseWithoutAddNothing) {
    EXPECT_EQ(PlayerPrefs::GetInt("y"), 0);
    EXPECT_FALSE(PlayerPrefs::GetBool("y"));
    EXPECT_EQ(PlayerPrefs::GetLong("y"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("y"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("y"), std::nullopt);
    EXPECT_FALSE(PlayerPrefs::HasKey("y"));
    PlayerPrefs::Flush();
    EXPECT_FALSE(Exists(Plain())) << "nothing changed, so nothing is written";

    // The getter stores its default of 5 and so marks the store as changed, which is why the next
    // Flush writes a file where the previous one did not. The later default of 7 is ignored.
    EXPECT_EQ(PlayerPrefs::GetInt("x", 5), 5);
    EXPECT_TRUE(PlayerPrefs::HasKey("x"));
    EXPECT_EQ(PlayerPrefs::GetInt("x", 7), 5) << "a present key keeps its value";
    PlayerPrefs::Flush();
    EXPECT_EQ(Read(Plain()), "x : 5 : System.Int32");

    Restart();
    EXPECT_TRUE(PlayerPrefs::GetBool("LevelUnlocked-3", false) == false);
    EXPECT_EQ(PlayerPrefs::GetString("s", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetLong("l", -3), -3);
    PlayerPrefs::Flush();
    // After this restart the getters without a default can find the values only if the inserted
    // defaults reached the file.
    Restart();
    EXPECT_TRUE(PlayerPrefs::HasKey("LevelUnlocked-3"));
    EXPECT_EQ(PlayerPrefs::GetString("s"), "d");
    EXPECT_EQ(PlayerPrefs::GetLong("l"), -3);
    EXPECT_EQ(PlayerPrefs::GetInt("x"), 5);
}

TEST_F(PlayerPrefsTest, ASetterReplacesAValueOfAnotherType) {
    PlayerPrefs::SetBool("k", true);
    PlayerPrefs::SetInt("k", 3);
    PlayerPrefs::Flush();
    EXPECT_EQ(Read(Plain()), "k : 3 : System.Int32");
}

TEST_F(PlayerPrefsTest, DeletingAloneWritesNothingAndAnUnchangedFlushTouchesNoFile) {
    const std::string original = "A : 1 : System.Int32 ; B : 2 : System.Int32";
    Write(Plain(), original);
    // The time is compared as well as the text, because rewriting identical content would leave
    // the text equal.
    auto stamp = std::filesystem::last_write_time(Plain());

    Restart();
    PlayerPrefs::DeleteKey("A");
    EXPECT_FALSE(PlayerPrefs::HasKey("A"));
    PlayerPrefs::Flush();
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("B"));
    PlayerPrefs::Flush();
    EXPECT_EQ(Read(Plain()), original);
    EXPECT_EQ(std::filesystem::last_write_time(Plain()), stamp);

    // Once something is set the deletions do reach the file.
    PlayerPrefs::SetInt("C", 3);
    PlayerPrefs::Flush();
    EXPECT_EQ(Read(Plain()), "C : 3 : System.Int32");

    // A store that only read leaves an encrypted file alone too.
    Files::Delete(Plain());
    // With the plain file gone, the store falls back to this one, which is readable under the
    // identifier and key prefix pinned in SetUp. Getting 25 and not the default 0 proves it was
    // decrypted; as the key exists, no default is inserted and the store stays unchanged.
    Write(Secure(), "ljS5kOVxZ+5La/a8N26r8IlcCqnxokuHUwYb3/hLIX4=");
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Coin", 0), 25);
    PlayerPrefs::Flush();
    EXPECT_FALSE(Exists(Plain()));
    EXPECT_TRUE(Exists(Secure()));
}

TEST_F(PlayerPrefsTest, TheChangedMarkIsNeverCleared) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::Flush();
    // Unlike a deletion in a store that only read, this one follows a set. The mark from that set
    // outlives the first Flush, so the second Flush writes the now empty table as an empty file
    // and does not remove it.
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::Flush();
    EXPECT_EQ(Read(Plain()), "");
}

TEST_F(PlayerPrefsTest, IUtilitiesNamesTheStoreType) {
    EXPECT_EQ(Utilities::IUtilities().GetPlayerPref(), std::type_index(typeid(PlayerPrefs)));
}

}  // namespace
