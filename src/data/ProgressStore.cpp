/*
 * Gives the game typed access to its saved values and repairs damaged ones while reading. Progress
 * goes through PlayerPrefs: numbers are read by Count and flags by Flag, both of which look at the
 * stored value's text, so a value saved under another type can still be used. The sound and music
 * settings are texts in PlatformPrefs, read by Switch and Volume. Setters change only the store in
 * memory, apart from the two switches, which save at once; progress reaches its file through Save
 * and volumes through SaveSettings.
 */
#include "data/ProgressStore.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>

#include "data/PlayerPrefs.h"
#include "platform/Debug.h"
#include "platform/Device.h"

namespace {
using Utilities::PlayerPrefs;
using Read = ProgressStore::Read;

// Only reports; the stored value stays as it is, so the same warning returns at each read until a
// setter replaces it.
void Warn(const std::string& key, const std::string& held, const std::string& readAs) {
    Debug::LogWarning("Progress: \"" + key + "\" holds " + held + "; read as " + readAs);
}

// A whole number in the stored value's text, whatever type it was stored as.
std::optional<int64_t> WholeNumber(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must fill the trimmed text: " 12 " gives 12, while "3.5", "+5" and "True" give
    // nothing.
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

// A count kept within [low, high]: a number outside is brought to the nearer end, anything that
// is not a whole number reads as the default.
int Count(const std::string& key, int low, int high, Read read, int defaultValue = 0) {
    // An absent key is handled first and without a warning. The GetInt with a default is what adds
    // the key; a Peek read returns before the table can change.
    if (!PlayerPrefs::HasKey(key))
        return read == Read::AddDefault ? PlayerPrefs::GetInt(key, defaultValue) : defaultValue;
    // The form without a default adds nothing and gives the text of a value of any type, so a
    // string "7" is read as 7.
    std::optional<std::string> text = PlayerPrefs::GetString(key);
    std::optional<int64_t> value = text ? WholeNumber(*text) : std::nullopt;
    if (!value) {
        Warn(key, text ? "\"" + *text + "\", not a whole number" : "a value of an unknown type",
             std::to_string(defaultValue));
        return defaultValue;
    }
    // The clamp works on 64 bits, before the value is narrowed to int: 3000000000 coins become
    // 2147483647 instead of wrapping, and 7 stars become 3.
    int fixed = int(std::clamp<int64_t>(*value, low, high));
    if (fixed != *value) Warn(key, std::to_string(*value), std::to_string(fixed));
    return fixed;
}

bool Flag(const std::string& key, Read read) {
    if (!PlayerPrefs::HasKey(key)) return read == Read::AddDefault ? PlayerPrefs::GetBool(key, false) : false;
    std::optional<std::string> text = PlayerPrefs::GetString(key);
    // A value without a text form turns into an empty string here, which matches neither word
    // below and so ends in the warning and false.
    std::string lower = text.value_or("");
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Letter case does not matter, as a stored bool has the text "True". Blanks are not trimmed
    // and numbers are not accepted, so "1" reads as false with a warning.
    if (lower == "true") return true;
    if (lower != "false")
        Warn(key, text ? "\"" + *text + "\", not true or false" : "a value of an unknown type", "false");
    return false;
}

// A missing setting counts as on, but a damaged one as off. The comparison is exact, so "On" is
// read as off with a warning.
bool Switch(const char* key) {
    std::string state = PlatformPrefs::GetString(key, "on");
    if (state == "on") return true;
    if (state != "off") Warn(key, "\"" + state + "\", not on or off", "off");
    return false;
}
}  // namespace

int ProgressStore::LevelStars(int level, Read read) { return Count(LevelStarKey(level), 0, 3, read); }
// The number is stored as given. The range of 0 to 3 is applied only when it is read, so callers
// should pass a value within it.
void ProgressStore::SetLevelStars(int level, int stars) { PlayerPrefs::SetInt(LevelStarKey(level), stars); }

int ProgressStore::LevelHighScore(int level, Read read) {
    return Count(LevelHighScoreKey(level), 0, INT32_MAX, read);
}
void ProgressStore::SetLevelHighScore(int level, int score) {
    PlayerPrefs::SetInt(LevelHighScoreKey(level), score);
}

int ProgressStore::OwnLevelStars(const std::string& name, Read read) {
    return Count(OwnLevelStarKey(name), 0, 3, read);
}
void ProgressStore::SetOwnLevelStars(const std::string& name, int stars) {
    PlayerPrefs::SetInt(OwnLevelStarKey(name), stars);
}
int ProgressStore::OwnLevelHighScore(const std::string& name, Read read) {
    return Count(OwnLevelHighScoreKey(name), 0, INT32_MAX, read);
}
void ProgressStore::SetOwnLevelHighScore(const std::string& name, int score) {
    PlayerPrefs::SetInt(OwnLevelHighScoreKey(name), score);
}
void ProgressStore::MoveOwnLevel(const std::string& from, const std::string& to) {
    // Without this return the first deletion in the loop would remove the very record that is to
    // be kept.
    if (from == to) return;
    // Runs over the two functions that build the keys, so stars and best score are moved by the
    // same steps.
    for (const auto& key : {&OwnLevelStarKey, &OwnLevelHighScoreKey}) {
        // The target is cleared even when the source has no record; otherwise the renamed level
        // would take over the stars or score of an earlier level with that name.
        PlayerPrefs::DeleteKey(key(to));
        // The check keeps a level that was never played without a record, instead of giving it a
        // stored 0.
        if (PlayerPrefs::HasKey(key(from))) PlayerPrefs::SetInt(key(to), PlayerPrefs::GetInt(key(from)));
        PlayerPrefs::DeleteKey(key(from));
    }
}
void ProgressStore::ForgetOwnLevel(const std::string& name) {
    PlayerPrefs::DeleteKey(OwnLevelStarKey(name));
    PlayerPrefs::DeleteKey(OwnLevelHighScoreKey(name));
}

bool ProgressStore::LevelUnlocked(int level, Read read) {
    // Level 1 is answered before the table is asked, so this read never adds its key.
    return level == 1 || Flag(LevelUnlockedKey(level), read);
}
void ProgressStore::UnlockLevel(int level) { PlayerPrefs::SetBool(LevelUnlockedKey(level), true); }

int ProgressStore::Coins(Read read) { return Count(COIN, 0, INT32_MAX, read); }
void ProgressStore::SetCoins(int coins) { PlayerPrefs::SetInt(COIN, coins); }

int ProgressStore::EndlessBest(Read read) { return Count(ENDLESS_BEST, 0, INT32_MAX, read); }
void ProgressStore::SetEndlessBest(int score) { PlayerPrefs::SetInt(ENDLESS_BEST, score); }

bool ProgressStore::Rated(Read read) { return Flag(RATED, read); }
void ProgressStore::SetRated() { PlayerPrefs::SetBool(RATED, true); }

void ProgressStore::SetLastVisitedLevel(int level) { PlayerPrefs::SetInt(LAST_VISITED_LEVEL, level); }

bool ProgressStore::HintSeen(const std::string& hint) {
    // Stored as a number, not a flag: 0 is not seen and anything above is seen, while a negative
    // number is clamped to 0. Asking about a new hint adds its key with 0.
    return Count(HintSeenKey(hint), 0, INT32_MAX, Read::AddDefault) != 0;
}
void ProgressStore::SetHintSeen(const std::string& hint) { PlayerPrefs::SetInt(HintSeenKey(hint), 1); }

void ProgressStore::Save() { PlayerPrefs::Flush(); }

bool ProgressStore::SwitchOn(const char* key) { return Switch(key); }
bool ProgressStore::SoundOn() { return Switch(SOUND); }
void ProgressStore::SetSoundOn(bool on) {
    PlatformPrefs::SetString(SOUND, on ? "on" : "off");
    PlatformPrefs::Save();
}
bool ProgressStore::MusicOn() { return Switch(MUSIC); }
void ProgressStore::SetMusicOn(bool on) {
    PlatformPrefs::SetString(MUSIC, on ? "on" : "off");
    PlatformPrefs::Save();
}

int ProgressStore::Volume(const char* key) {
    const std::string text = PlatformPrefs::GetString(key, "100");
    std::optional<int64_t> value = WholeNumber(text);
    // A negative number is treated like unreadable text and gives full volume, not silence: "-5"
    // reads as 100 with a warning.
    if (!value || *value < 0) {
        Warn(key, "\"" + text + "\", not a whole percent", "100");
        return 100;
    }
    // Values above 100 are lowered without a warning, so "150" reads as 100. The minimum is taken
    // on 64 bits, so the cast to int cannot overflow.
    return int(std::min<int64_t>(*value, 100));
}

void ProgressStore::SetVolume(const char* key, int percent) {
    // Unlike the progress setters, this one limits the value before storing it, so what it writes
    // is always something Volume can read back unchanged.
    PlatformPrefs::SetString(key, std::to_string(std::clamp(percent, 0, 100)));
}

void ProgressStore::SaveSettings() { PlatformPrefs::Save(); }
