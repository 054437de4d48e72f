// A game controller through SDL's game-controller API, with a virtual controller attached the
// way a real one arrives: its buttons become the keys the game reads, its stick the axis.
#include "platform/sdl/SdlGamepad.h"

#include <gtest/gtest.h>

#include "platform/Input.h"

namespace {

class Gamepad : public ::testing::Test {
  protected:
    // Order matters: Start brings up the controller subsystem before the virtual device is
    // attached, and the Pump afterwards delivers its arrival to SdlGamepad. The joystick opened
    // here is the test's own handle for setting buttons and axes.
    void SetUp() override {
        Input::Reset();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SdlGamepad::Start();
        ASSERT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device_, 0) << SDL_GetError();
        Pump();  // the device arrives and is opened
        joystick_ = SDL_JoystickOpen(device_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    }
    // Pumping after the detach lets SdlGamepad see the removal before it is stopped. The null
    // check matters because TearDown also runs when SetUp fails early.
    void TearDown() override {
        if (joystick_) SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(device_);
        Pump();
        SdlGamepad::Stop();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        Input::Reset();
    }
    // One frame of the window's event loop: new input state, then the queued events.
    static int Pump() {
        // Must come first: it clears the key edges of the last frame, so those made by the events
        // below stay readable until the next Pump.
        Input::BeginFrame();
        SDL_GameControllerUpdate();
        int handled = 0;
        SDL_Event event;
        while (SDL_PollEvent(&event)) handled += SdlGamepad::Handle(event) ? 1 : 0;
        return handled;
    }
    // Includes one Pump, so the key's down or up edge can be read straight after the call.
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
        Pump();
    }

    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(Gamepad, ButtonsArriveAsTheKeysTheGameReads) {
    struct Case {
        SDL_GameControllerButton button;
        KeyCode key;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::Return},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::Escape},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::Escape},
        {SDL_CONTROLLER_BUTTON_X, KeyCode::Tab},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::LeftArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::RightArrow},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::DownArrow},
    };
    // Each button goes through three frames: the press gives a down edge and a held key, the next
    // frame keeps only the held key, and the release gives an up edge.
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        Button(c.button, true);
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        EXPECT_TRUE(Input::GetKey(c.key));
        Pump();
        EXPECT_FALSE(Input::GetKeyDown(c.key));
        EXPECT_TRUE(Input::GetKey(c.key)) << "held while the button is";
        Button(c.button, false);
        EXPECT_TRUE(Input::GetKeyUp(c.key));
        EXPECT_FALSE(Input::GetKey(c.key));
    }
}

// A raw 4000 is about 0.12 of full travel and must read as exactly 0. Half travel, -16384, is
// expected between -0.4 and -0.2 rather than at -0.5, because the range outside the dead zone is
// stretched to start from 0 while full travel still reaches about 1.
TEST_F(Gamepad, TheLeftStickIsTheHorizontalAxisWithADeadZone) {
    const struct {
        Sint16 raw;
        float low, high;
    } cases[] = {{32767, 0.99f, 1.f}, {-32768, -1.f, -0.99f}, {4000, 0, 0}, {-16384, -0.4f, -0.2f}};
    for (const auto& c : cases) {
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, c.raw);
        Pump();
        EXPECT_GE(Input::horizontalAxis(), c.low) << c.raw;
        EXPECT_LE(Input::horizontalAxis(), c.high) << c.raw;
    }
}

}  // namespace
