#pragma once
#include <string>

// Every value the game keeps between runs, by name and type, each with one rule for reading a
// value that is damaged (edited by hand, or from another build): it is read as the nearest value
// the game could have written, with a warning, and written over at the next change. The player's
// progress lives in Utilities::PlayerPrefs, whose file format this leaves unchanged; the sound
// and music switches and volumes live in the platform's own settings store. (The window's own
// settings there, full screen and the renderer probe, belong to the platform layer below this
// one and stay with it.)
//
// A read adds an absent key with its default, as the game always has, so every key it has read
// reaches the file at the next Save; Peek reads (for reports) add nothing.
class ProgressStore {
  public:
    ProgressStore() = delete;

    // The keys as the files spell them; n is a level number in decimal.
    static constexpr const char* COIN = "Coin";
    static constexpr const char* RATED = "Rated";
    static constexpr const char* ENDLESS_BEST = "EndlessHighScore";
    static constexpr const char* LAST_VISITED_LEVEL = "LastVisitedLevel";
    static constexpr const char* SOUND = "SOUND_STATE";          // settings store: "on" or "off"
    static constexpr const char* MUSIC = "MUSIC_STATE";          // settings store: "on" or "off"
    static constexpr const char* SOUND_VOLUME = "SOUND_VOLUME";  // settings store: "0" to "100"
    static constexpr const char* MUSIC_VOLUME = "MUSIC_VOLUME";  // settings store: "0" to "100"
    static std::string LevelStarKey(int n) { return "LevelStar-" + std::to_string(n); }
    static std::string LevelHighScoreKey(int n) { return "LevelHighScore-" + std::to_string(n); }
    static std::string LevelUnlockedKey(int n) { return "LevelUnlocked-" + std::to_string(n); }
    static std::string HintSeenKey(const std::string& hint) { return "HintSeen-" + hint; }
    // The player's own levels are named, not numbered: "MyLevelStar-" + name never reads as a
    // shipped level's key, whatever the name.
    static std::string OwnLevelStarKey(const std::string& name) { return "MyLevelStar-" + name; }
    static std::string OwnLevelHighScoreKey(const std::string& name) { return "MyLevelHighScore-" + name; }

    enum class Read { AddDefault, Peek };

    // 0 to 3; default 0.
    static int LevelStars(int level, Read read = Read::AddDefault);
    static void SetLevelStars(int level, int stars);
    // 0 or more; default 0.
    static int LevelHighScore(int level, Read read = Read::AddDefault);
    static void SetLevelHighScore(int level, int score);
    // The same two for one of the player's own levels, by its name.
    static int OwnLevelStars(const std::string& name, Read read = Read::AddDefault);
    static void SetOwnLevelStars(const std::string& name, int stars);
    static int OwnLevelHighScore(const std::string& name, Read read = Read::AddDefault);
    static void SetOwnLevelHighScore(const std::string& name, int score);
    // A renamed level keeps its stars and best; a removed one leaves none behind for a later
    // level of the same name. Neither saves.
    static void MoveOwnLevel(const std::string& from, const std::string& to);
    static void ForgetOwnLevel(const std::string& name);
    // Default false; level 1 is always open.
    static bool LevelUnlocked(int level, Read read = Read::AddDefault);
    static void UnlockLevel(int level);
    // The coin balance, 0 to the largest 32-bit int; default 0.
    static int Coins(Read read = Read::AddDefault);
    static void SetCoins(int coins);
    // The best endless score, 0 or more; default 0.
    static int EndlessBest(Read read = Read::AddDefault);
    static void SetEndlessBest(int score);
    // Whether the player has opened the store page from the rate prompt; default false.
    static bool Rated(Read read = Read::AddDefault);
    static void SetRated();
    // The level whose button was pressed last (nothing reads it back).
    static void SetLastVisitedLevel(int level);
    // A first-time hint that has been shown; default not.
    static bool HintSeen(const std::string& hint);
    static void SetHintSeen(const std::string& hint);

    // Writes the progress file when something changed (the settings store saves by itself).
    static void Save();

    // The sound and music switches; default on, and any text but "on" or "off" is off. Saved
    // at once.
    static bool SoundOn();
    static void SetSoundOn(bool on);
    static bool MusicOn();
    static void SetMusicOn(bool on);
    // The switch SOUND or MUSIC, by its key.
    static bool SwitchOn(const char* key);
    // A volume (SOUND_VOLUME or MUSIC_VOLUME) in whole percent, 0 to 100; missing or not a whole
    // number: 100, above 100: 100. Set without saving (a slider's drag); SaveSettings writes it.
    static int Volume(const char* key);
    static void SetVolume(const char* key, int percent);
    static void SaveSettings();
};
