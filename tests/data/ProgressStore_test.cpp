// The typed progress store: one rule per key for a damaged value, the file format unchanged, and
// reads for reports that add nothing to the player's file.
#include "data/ProgressStore.h"

#include <functional>

#include "PlayerPrefsTestSupport.h"
#include "platform/Debug.h"

namespace {

using Utilities::PlayerPrefs;

class Progress : public PlayerPrefsTest {};

TEST_F(Progress, ADamagedValueIsReadAsTheNearestOneTheGameCouldHaveWrittenWithAWarning) {
    struct Case {
        const char* file;
        // A callable, so the read happens after the case's file is in place and not while the
        // table is built. Flags are cast to int to share one signature.
        std::function<int()> read;
        int expected;
        bool warned;
    };
    // Numbers out of range move to the nearest bound with a warning: -40 coins read as 0, 9 stars
    // as 3, 9000000000 as INT32_MAX. Text that holds a number converts silently, so "12" gives 12,
    // while "lots" and 2.5 give 0 with a warning. LevelStar-5 and MyLevelStar-5 are separate keys,
    // so a file with just the first reads as 0 own stars, without a warning. Level 1 is unlocked
    // even in an empty file.
    const Case cases[] = {
        {"Coin : 25 : System.Int32", [] { return ProgressStore::Coins(); }, 25, false},
        {"Coin :  25 : System.Int32", [] { return ProgressStore::Coins(); }, 25, false},
        {"Coin : -40 : System.Int32", [] { return ProgressStore::Coins(); }, 0, true},
        {"Coin : lots : System.String", [] { return ProgressStore::Coins(); }, 0, true},
        {"Coin : 12 : System.String", [] { return ProgressStore::Coins(); }, 12, false},
        {"Coin : 2.5 : System.Single", [] { return ProgressStore::Coins(); }, 0, true},
        {"Coin : 9000000000 : System.Int64", [] { return ProgressStore::Coins(); }, INT32_MAX, true},
        {"LevelStar-5 : 9 : System.Int32", [] { return ProgressStore::LevelStars(5); }, 3, true},
        {"LevelStar-5 : -1 : System.Int32", [] { return ProgressStore::LevelStars(5); }, 0, true},
        {"LevelStar-5 : 2 : System.Int32", [] { return ProgressStore::LevelStars(5); }, 2, false},
        {"LevelHighScore-5 : -3 : System.Int32", [] { return ProgressStore::LevelHighScore(5); }, 0, true},
        {"MyLevelStar-5 : 4 : System.Int32", [] { return ProgressStore::OwnLevelStars("5"); }, 3, true},
        {"LevelStar-5 : 2 : System.Int32", [] { return ProgressStore::OwnLevelStars("5"); }, 0, false},
        {"MyLevelHighScore-5 : 800 : System.Int32", [] { return ProgressStore::OwnLevelHighScore("5"); }, 800,
         false},
        {"MyLevelHighScore-5 : 800 : System.Int32", [] { return ProgressStore::LevelHighScore(5); }, 0,
         false},
        {"EndlessHighScore : 12000 : System.Int32", [] { return ProgressStore::EndlessBest(); }, 12000,
         false},
        {"LevelUnlocked-7 : yes : System.String", [] { return int(ProgressStore::LevelUnlocked(7)); }, 0,
         true},
        {"LevelUnlocked-7 : TRUE : System.Boolean", [] { return int(ProgressStore::LevelUnlocked(7)); }, 1,
         false},
        {"", [] { return int(ProgressStore::LevelUnlocked(1)); }, 1, false},
        {"Rated : 1 : System.Int32", [] { return int(ProgressStore::Rated()); }, 0, true},
        {"HintSeen-ice : 1 : System.Int32", [] { return int(ProgressStore::HintSeen("ice")); }, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The file must be replaced before the restart, or the read would still answer from the
        // previous case's table.
        Write(Plain(), c.file);
        Restart();
        Debug::Capture log;
        EXPECT_EQ(c.read(), c.expected);
        // Compared both ways, so a needless warning on a good value fails just like a missing one.
        EXPECT_EQ(log.contains(Debug::Level::Warning, "Progress: \""), c.warned);
    }
}

TEST_F(Progress, ReadsAddTheirDefaultToTheFileAsBeforeAndPeeksAddNothing) {
    Write(Plain(), "Coin : 4 : System.Int32");
    Restart();
    EXPECT_EQ(ProgressStore::LevelStars(9, ProgressStore::Read::Peek), 0);
    EXPECT_FALSE(ProgressStore::LevelUnlocked(9, ProgressStore::Read::Peek));
    EXPECT_EQ(ProgressStore::EndlessBest(ProgressStore::Read::Peek), 0);
    // The peeks above returned defaults for absent keys; had one stored its default, the key would
    // exist now and the save below would change the file.
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelStar-9"));
    ProgressStore::Save();
    EXPECT_EQ(Read(Plain()), "Coin : 4 : System.Int32") << "nothing changed, nothing written";

    // Without Peek the same read stores its default 0, so the entry must turn up after a save and
    // a restart, which shows it reached the disk.
    EXPECT_EQ(ProgressStore::LevelStars(9), 0);
    ProgressStore::Save();
    Restart();
    EXPECT_EQ(PlayerPrefs::SerializedTable().find("LevelStar-9 : 0 : System.Int32") != std::string::npos,
              true);
}

TEST_F(Progress, WritesKeepTheFilesOwnSpellingOfEveryKeyAndType) {
    ProgressStore::SetCoins(7);
    ProgressStore::SetLevelStars(3, 2);
    ProgressStore::SetLevelHighScore(3, 1500);
    ProgressStore::UnlockLevel(4);
    ProgressStore::SetEndlessBest(10420);
    ProgressStore::SetRated();
    ProgressStore::SetLastVisitedLevel(3);
    ProgressStore::SetHintSeen("bank");
    ProgressStore::Save();
    // Entries are searched for one by one, so the test does not depend on their order in the file.
    // Flags differ in form: Rated is a Boolean, HintSeen-bank an Int32 of 1.
    const std::string file = Read(Plain());
    for (const char* entry :
         {"Coin : 7 : System.Int32", "LevelStar-3 : 2 : System.Int32",
          "LevelHighScore-3 : 1500 : System.Int32", "LevelUnlocked-4 : True : System.Boolean",
          "EndlessHighScore : 10420 : System.Int32", "Rated : True : System.Boolean",
          "LastVisitedLevel : 3 : System.Int32", "HintSeen-bank : 1 : System.Int32"})
        EXPECT_NE(file.find(entry), std::string::npos) << entry << " in " << file;
}

TEST_F(Progress, TheSoundAndMusicSettingsReadAsOnAndFullUnlessStoredOtherwise) {
    // The fixture makes no reset call on PlatformPrefs, so this test clears it at both ends.
    PlatformPrefs::ResetForTests();
    EXPECT_TRUE(ProgressStore::SoundOn()) << "on when never set";
    ProgressStore::SetSoundOn(false);
    ProgressStore::SetMusicOn(true);
    // No save is called before this reset, yet the sound must still read as off afterwards. Since
    // an unset sound reads as on, that proves the setter's value outlasted the reset.
    PlatformPrefs::ResetForTests();
    EXPECT_FALSE(ProgressStore::SoundOn());
    EXPECT_TRUE(ProgressStore::MusicOn());
    // Unrecognised text reads as off with a warning that names the key, unlike a missing value,
    // which reads as on.
    PlatformPrefs::SetString(ProgressStore::MUSIC, "loud");
    Debug::Capture log;
    EXPECT_FALSE(ProgressStore::MusicOn());
    EXPECT_TRUE(log.contains(Debug::Level::Warning, "MUSIC_STATE"));

    // A null text stands for an absent key. Unusable volumes fall back to 100 and are not moved to
    // the nearest bound: -5 gives 100, not 0.
    const std::pair<const char*, int> volumes[] = {{nullptr, 100}, {"40", 40},  {" 40", 40},
                                                   {"150", 100},   {"-5", 100}, {"loud", 100}};
    for (auto [text, percent] : volumes) {
        SCOPED_TRACE(text ? text : "none");
        if (text)
            PlatformPrefs::SetString(ProgressStore::SOUND_VOLUME, text);
        else
            PlatformPrefs::DeleteKey(ProgressStore::SOUND_VOLUME);
        EXPECT_EQ(ProgressStore::Volume(ProgressStore::SOUND_VOLUME), percent);
    }
    // Writing does limit the number: 130 is stored as the text "100".
    ProgressStore::SetVolume(ProgressStore::MUSIC_VOLUME, 130);
    EXPECT_EQ(PlatformPrefs::GetString(ProgressStore::MUSIC_VOLUME), "100");
    PlatformPrefs::ResetForTests();
}

}  // namespace
