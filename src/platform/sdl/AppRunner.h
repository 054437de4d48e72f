#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class InputScript;

// Whether a window opens in fullscreen: as the player left it last time, or as a flag says.
enum class FullscreenChoice { Kept, On, Off };

// How the app runs the frame loop: in a window, or headless with a fixed 1/60 s frame.
struct RunOptions {
    bool headless = false;
    std::optional<uint64_t> frames;           // stop after this many frames
    std::string screenshotPath;               // PNG to write
    std::optional<uint64_t> screenshotFrame;  // frame to capture (default: the last one)
    // A window writes each frame's work in microseconds here when it closes (none: not kept).
    std::string frameTimesPath;
    int width = 540;
    int height = 960;
    FullscreenChoice fullscreen = FullscreenChoice::Kept;  // a window only
    const InputScript* input = nullptr;
    // A window that runs on fixed 1/60 s frames like a headless run (a recorded session).
    bool fixedFrameTime = false;
    // Height in points of a bottom banner to keep room for below the game (0: none). The band
    // scales like a phone 640 points high; a window keeps the game portrait above it, and a
    // headless picture grows by the band.
    int bottomBandPoints = 0;
    // The colour a window shows from its first moment, while the renderer is chosen and the first
    // scene is built (0xRRGGBB; the loading screen's, so start-up shows no black frame).
    uint32_t startColor = 0x000000;
    // Runs once the video and audio backends are up, before the first frame (build the scene).
    std::function<void()> start;
    // Runs after every frame; return false to stop.
    std::function<bool()> afterFrame;
};

// Whether a game window can open here. When not, it says why and how to run the game instead;
// the command line asks before it opens the audio device, whose own complaints would otherwise
// come first.
bool WindowDisplayAvailable();
// The command the player started the game with ("bubblepaws", "./play"), for the advice above.
void SetCommandName(const std::string& command);

// Runs until the frame budget ends, the window closes or Device::Quit(). Returns the exit code.
int RunApp(const RunOptions& options);
