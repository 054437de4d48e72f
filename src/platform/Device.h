#pragma once
#include <map>
#include <optional>
#include <string>

// The device and application: identifier, the platform's own key-value store,
// web links and quitting.
namespace Device {

// A stable hex hash of the machine id (or of the host name when there is none).
std::string UniqueIdentifier();
// Tests pin the identifier; nullopt restores the real one.
void SetUniqueIdentifierOverride(std::optional<std::string> id);

// Opens a link with the desktop's opener, passing the link as one argument (no shell).
// Returns false when no opener could be started. Links must be http or https.
bool OpenURL(const std::string& url);
// Tests replace the opener; the callback receives the link instead.
void SetOpenURLHandler(bool (*handler)(const std::string& url));

// A short buzz of the phone (a pop combo, a win) where the platform has one; otherwise nothing.
// The web build plugs in the browser's vibration; tests plug in a recorder.
void Vibrate(int milliseconds);
void SetVibrateHandler(void (*handler)(int milliseconds));

// Asks the frame loop to end after the current frame.
void Quit();
bool QuitRequested();
void ResetQuit();

// Whether the window has lost the focus or is minimised: a game pauses, and the sound is quiet
// until it comes back. The window loop sets it; a headless run never leaves the foreground.
void SetInBackground(bool inBackground);
bool InBackground();

}  // namespace Device

// The platform's string key-value store: the game's own settings (sound, music, volumes,
// fullscreen), kept in a small file in the settings folder (UserFolders::ConfigPath) and written
// only on Save().
namespace PlatformPrefs {

std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
// Writes the store atomically; false (with a warning in the log) when it cannot.
bool Save();
// Forgets the in-memory table so the next access reads the file again (tests).
void ResetForTests();
std::string FilePath();
// Moves the settings an older version kept in the data folder to FilePath(), once; the first
// access does it too, but whoever reads the file itself must ask first.
void MoveOldSettings();

}  // namespace PlatformPrefs

// What the platform may forget at any time (the renderer probe's memory), in the cache folder
// (UserFolders::CachePath); otherwise as PlatformPrefs, whose ResetForTests forgets it too.
namespace PlatformCache {

// The keys of the renderer memory begin with this (also in the settings of older versions).
constexpr const char* RENDERER_KEY_PREFIX = "RENDERER_NO_GPU ";

std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetString(const std::string& key, const std::string& value);
bool Save();
std::string FilePath();

}  // namespace PlatformCache
