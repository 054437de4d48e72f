/*
 * Checks the fullscreen keys, the kept fullscreen choice and the background state, mostly by
 * letting RunApp run for a few frames. Run takes a script of SDL events, pushes them from the
 * afterFrame callback one frame ahead and collects what the game saw. The tests compare that with
 * the script's frame numbers and with the stored setting. Input, settings and the data path are
 * shared by the whole process, so the fixture resets them before and after each test.
 */
#include "platform/sdl/WindowModes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/sdl/AppRunner.h"

namespace {

SDL_KeyboardEvent Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_KeyboardEvent key{};
    key.type = SDL_KEYDOWN;
    key.keysym.sym = sym;
    key.keysym.mod = mod;
    return key;
}

TEST(WindowModes, F11AndAltEnterAreTheWindowsOtherKeysTheGames) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        bool fullscreenKey;
    } cases[] = {
        {SDLK_F11, KMOD_NONE, true},       {SDLK_RETURN, KMOD_LALT, true},  {SDLK_RETURN, KMOD_RALT, true},
        {SDLK_KP_ENTER, KMOD_LALT, true},  {SDLK_RETURN, KMOD_NONE, false}, {SDLK_RETURN, KMOD_LCTRL, false},
        {SDLK_KP_ENTER, KMOD_NONE, false}, {SDLK_F10, KMOD_NONE, false},    {SDLK_SPACE, KMOD_LALT, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowModes::IsFullscreenKey(Key(c.sym, c.mod)), c.fullscreenKey)
            << c.sym << " mod " << c.mod;
}

// A real window (SDL's dummy video driver) run by the app's own loop, with SDL events pushed
// into its queue as a desktop would send them.
class WindowLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/bp-window-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir_ = pattern;
        // With a chosen data folder the settings file lies inside it, so switching fullscreen here
        // doesn't touch the user's own choice.
        Files::SetPersistentDataPath(dataDir_);
        PlatformPrefs::ResetForTests();
        Input::Reset();
    }
    void TearDown() override {
        PlatformPrefs::ResetForTests();
        Files::SetPersistentDataPath("");
        std::filesystem::remove_all(dataDir_);
        Input::Reset();
    }

    // Runs `frames` frames; before frame f, pushes the events of `script` for f. Returns, per
    // frame, whether the game saw Return pressed, and the window's fullscreen state at the end.
    struct Result {
        std::vector<int> returnFrames;
        bool inBackgroundAt[16] = {};
        int code = -1;
    };
    Result Run(FullscreenChoice choice, const std::vector<std::pair<uint64_t, SDL_Event>>& script,
               uint64_t frames = 12) {
        Result result;
        // A test may call Run twice, and the first run's value mustn't pass for the second's.
        startedFullscreen_ = false;
        RunOptions o;
        o.frames = frames;
        o.fullscreen = choice;
        o.afterFrame = [&] {
            if (Input::GetKeyDown(KeyCode::Return)) result.returnFrames.push_back(int(Time::frameCount));
            if (Time::frameCount < 16) result.inBackgroundAt[Time::frameCount] = Device::InBackground();
            // The callback comes after a frame, so an event scripted for frame 3 is pushed while
            // frameCount is 2 and waits in the queue for frame 3. The pair is copied because
            // SDL_PushEvent wants a pointer to a non-const event; SDL puts its own copy in the
            // queue.
            for (auto [frame, event] : script)
                if (frame == Time::frameCount + 1) SDL_PushEvent(&event);
            // Read after the first frame, before the tests' earliest scripted key at frame 3 can
            // switch the mode. The bit test also holds for desktop fullscreen, whose flag value
            // contains SDL_WINDOW_FULLSCREEN.
            if (Time::frameCount == 1)
                if (SDL_Window* w = TheWindow())
                    startedFullscreen_ = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
            return true;
        };
        result.code = RunApp(o);
        return result;
    }
    // The loop's window: window ids count up over the process, one per window made.
    static SDL_Window* TheWindow() {
        // Takes the lowest id that still has a window; a fixed id would miss the window of a later
        // run.
        for (Uint32 id = 1; id < 1000; ++id)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }
    static SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        // SDL_Event is a union in which type shares its storage with key.type, and Key puts
        // SDL_KEYDOWN there. The type therefore has to be set after the key, or a key-up would go
        // out as a key-down.
        e.key = Key(sym, mod);
        e.type = type;
        e.key.type = type;
        return e;
    }
    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    bool startedFullscreen_ = false;
    std::string dataDir_;
};

TEST_F(WindowLoop, AltEnterSwitchesFullscreenAndIsNotReturnWhileReturnStillIs) {
    auto result = Run(FullscreenChoice::Kept, {{3, KeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)},
                                               {4, KeyEvent(SDL_KEYUP, SDLK_RETURN, KMOD_LALT)},
                                               {6, KeyEvent(SDL_KEYDOWN, SDLK_RETURN)},
                                               {7, KeyEvent(SDL_KEYUP, SDLK_RETURN)}});
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.returnFrames, std::vector<int>{6}) << "only the plain Return reaches the game";
    EXPECT_EQ(PlatformPrefs::GetString(WindowModes::FULLSCREEN_KEY), "on") << "the choice is kept";
}

TEST_F(WindowLoop, TheKeptChoiceOpensFullscreenAndF11LeavesIt) {
    PlatformPrefs::SetString(WindowModes::FULLSCREEN_KEY, "on");
    EXPECT_TRUE(WindowModes::StartsFullscreen(FullscreenChoice::Kept));
    EXPECT_FALSE(WindowModes::StartsFullscreen(FullscreenChoice::Off)) << "--window asks for a window";
    auto result = Run(FullscreenChoice::Kept,
                      {{3, KeyEvent(SDL_KEYDOWN, SDLK_F11)}, {4, KeyEvent(SDL_KEYUP, SDLK_F11)}});
    EXPECT_TRUE(startedFullscreen_);
    EXPECT_EQ(PlatformPrefs::GetString(WindowModes::FULLSCREEN_KEY), "off");
    PlatformPrefs::ResetForTests();  // as the next start reads it
    EXPECT_FALSE(WindowModes::StartsFullscreen(FullscreenChoice::Kept));
    // The kept value is off by now, so a fullscreen start can come only from the On choice.
    Run(FullscreenChoice::On, {});
    EXPECT_TRUE(startedFullscreen_) << "--fullscreen, whatever was kept";
}

TEST_F(WindowLoop, LosingTheFocusOrMinimisingPutsTheGameInTheBackgroundUntilTheFocusComesBack) {
    auto result = Run(FullscreenChoice::Off, {{3, WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
                                              {6, WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
                                              {8, WindowEvent(SDL_WINDOWEVENT_MINIMIZED)},
                                              {10, WindowEvent(SDL_WINDOWEVENT_RESTORED)},
                                              {11, WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}});
    // Entry 0 is not checked. Focus lost at 3 gives true for 3 to 5, and gained at 6 gives false
    // for 6 and 7. Minimised at 8 gives true for 8 to 10, since being restored at 10 doesn't end
    // it; the focus at 11 does.
    const bool expected[] = {false, false, false, true, true, true, false, false, true, true, true, false};
    for (int frame = 1; frame <= 11; ++frame)
        EXPECT_EQ(result.inBackgroundAt[frame], expected[frame]) << "frame " << frame;
    EXPECT_FALSE(Device::InBackground()) << "a finished run leaves the foreground state";
}

}  // namespace
