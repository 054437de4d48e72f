#pragma once
#include <optional>
#include <string>
#include <vector>

// What the command line asks the game to do beyond running frames.
struct LaunchOptions {
    std::optional<int> level;  // go straight to this puzzle level
    bool endless = false;      // go straight to an endless game
    std::string reportPath;    // JSON summary written when the run ends
    std::string eventsPath;    // one line per game event
    bool autoplay = false;     // the bot plays through the touch input
    std::string ads;           // "on", "off" or "fail"; empty keeps the product setting
    bool showFps = false;      // the frame-rate readout starts shown
    std::string scene;         // start in this named scene (empty: the usual start)
    std::string language;      // speak this language for this run (empty: the setting or the system's)
    std::string levelFile;     // go straight to a game on the level in this file
    std::string editFile;      // open the level editor on this file

    // Checks the combination; prints a message to stderr and returns false when it is wrong.
    bool Validate() const;
};

// The scenes a player can be in, in the order a game passes through them.
const std::vector<std::string>& PlayerSceneNames();

// Registers every scene builder of the game.
void RegisterGameScenes(const LaunchOptions& options);
// Objects over every scene that the run starts with (the frame-rate readout).
void AddRunOverlays(const LaunchOptions& options);
// The scene the app opens first.
std::string StartSceneName(const LaunchOptions& options);
// Called after every frame; false ends the run.
bool AfterFrame(const LaunchOptions& options);
// Called once after the loop; writes reports. Returns an exit code.
int FinishRun(const LaunchOptions& options);
