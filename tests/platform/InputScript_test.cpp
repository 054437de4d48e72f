#include "platform/InputScript.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/Input.h"
#include "platform/InputRecorder.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace {

TEST(InputScriptTest, ParsesEventsAndFeedsThemByFrame) {
    std::string error;
    auto script = InputScript::Parse(
        "# aim and shoot\n"
        "10 down 100 900\n"
        "\n"
        "12 move 120 800   # drag\n"
        "11 touch-down 3 50 60\n"
        "20 tap 10 20\n"
        "30 key escape\n",
        error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->events().size(), 6u);
    EXPECT_EQ(script->events()[1].frame, 11u);  // sorted by frame
    EXPECT_EQ(script->lastFrame(), 30u);

    Input::Reset();
    Input::BeginFrame();
    script->Apply(10, 960);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 60, 0));  // y flipped to bottom-left origin
    Input::BeginFrame();
    script->Apply(11, 960);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Input::BeginFrame();
    script->Apply(12, 960);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::BeginFrame();
    script->Apply(20, 960);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::BeginFrame();
    script->Apply(21, 960);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::BeginFrame();
    script->Apply(30, 960);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Input::Reset();
}

TEST(InputScriptTest, BadLinesNameTheLine) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    for (Case c : {Case{"10 down 1", "line 1: expected x and y"}, Case{"5 down 1 2\nx down 1 2", "line 2"},
                   Case{"3 jump 1 2", "unknown event 'jump'"}, Case{"3 touch-down 1 2", "line 1"},
                   Case{"3 key jump", "unknown key 'jump'"}, Case{"3 wheel", "notches"},
                   Case{"3 down 1 2 3", "unexpected '3'"}, Case{"-4 down 1 2", "line 1"},
                   Case{"3 key escape now", "unexpected 'now'"}, Case{"3 wheel 2 to", "unexpected 'to'"},
                   Case{"+3 down 1 2", "expected a frame number"},
                   Case{"18446744073709551616 down 1 2", "out of range"},
                   Case{"18446744073709551615 tap 1 2", "a tap needs a frame after it"},
                   Case{"3 text", "typed characters"}, Case{"3 text ab cd", "unexpected 'cd'"}}) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
    }
}

// "5 resize 1e20 960" cast a float above INT_MAX to int (undefined) and drew a broken board. A
// resize is bounded as --window is: whole pixels, larger than 4096 shrunk keeping its shape; what
// is no size is refused.
TEST(InputScriptTest, AResizeIsBoundedAsTheWindowFlagIs) {
    struct Case {
        const char* text;
        float width, height;  // 0: refused
    };
    const Case cases[] = {
        {"5 resize 400 866", 400, 866},   {"5 resize 1e20 960", 4096, 1}, {"5 resize 8192 4096", 4096, 2048},
        {"5 resize 540 99999", 22, 4096}, {"5 resize 1 1", 1, 1},         {"5 resize 0 960", 0, 0},
        {"5 resize 400.5 866", 0, 0},     {"5 resize nan 960", 0, 0},     {"5 resize inf 960", 0, 0},
        {"5 resize -3 960", 0, 0},        {"5 resize 400 866 2", 0, 0}};
    for (const Case& c : cases) {
        std::string error;
        auto script = InputScript::Parse(c.text, error);
        if (c.width == 0) {
            EXPECT_FALSE(script) << c.text;
            continue;
        }
        ASSERT_TRUE(script) << c.text << ": " << error;
        const InputScript::Event& e = script->events().at(0);
        EXPECT_EQ(e.position.x, c.width) << c.text;
        EXPECT_EQ(e.position.y, c.height) << c.text;
        // Written back and applied without any out-of-range conversion.
        EXPECT_EQ(InputScript::Line(e), std::string("5 resize ") + std::to_string(int(c.width)) + " " +
                                            std::to_string(int(c.height)));
        script->Apply(5, 960);
        EXPECT_EQ(Screen::width, int(c.width));
        EXPECT_EQ(Screen::height, int(c.height));
    }
    Screen::width = 540;
    Screen::height = 960;
}

// Every key is its own: a key read down in one frame is not down in another, and the wheel's
// notches add up within a frame and are gone in the next.
TEST(InputScriptTest, KeysAndWheelAreSeparateAndLastOneFrame) {
    std::string error;
    auto script = InputScript::Parse("1 key pageup\n1 wheel 2\n1 wheel -0.5\n2 key return\n", error);
    ASSERT_TRUE(script) << error;
    Input::Reset();
    Input::BeginFrame();
    script->Apply(1, 960);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::PageUp));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::PageDown));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 1.5f);
    Input::BeginFrame();
    script->Apply(2, 960);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::PageUp));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2{});

    // A held key reads held until it is released, down only in its first frame.
    Input::BeginFrame();
    Input::KeyDown(KeyCode::UpArrow);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::UpArrow));
    EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
    Input::KeyUp(KeyCode::UpArrow);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow));
    Input::Reset();
}

TEST(InputScriptTest, EachFrameGetsExactlyItsOwnEventsInScriptOrder) {
    // Frames out of order, several events a frame, gaps, and events added after parsing.
    std::string text;
    for (int frame : {7, 3, 7, 0, 12, 3, 7})
        text += std::to_string(frame) + " wheel " + std::to_string(frame + 1) + "\n";
    std::string error;
    auto script = InputScript::Parse(text, error);
    ASSERT_TRUE(script) << error;
    script->Add({5, InputScript::Kind::Wheel, 0, {0, 100}});
    script->Add({3, InputScript::Kind::Wheel, 0, {0, 1000}});
    const std::map<uint64_t, float> expected = {{0, 1}, {3, 4 + 4 + 1000}, {5, 100}, {7, 8 * 3}, {12, 13}};
    Input::Reset();
    for (uint64_t frame = 0; frame <= 14; ++frame) {
        Input::BeginFrame();
        script->Apply(frame, 960);
        float want = expected.count(frame) ? expected.at(frame) : 0.f;
        EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, want) << "frame " << frame;
    }
    EXPECT_EQ(script->lastFrame(), 12u);
    // The event added at frame 3 comes after the parsed ones of that frame.
    EXPECT_FLOAT_EQ(script->events()[3].position.y, 1000.f);
    Input::Reset();
}

TEST(InputScriptTest, ARecordingOfFedEventsReadsBackAsTheSameScriptWithItsSettings) {
    Input::Reset();
    Screen::height = 960;
    InputRecorder recorder;
    recorder.SetSetting("seed", "77");
    recorder.SetSetting("window", "540x960");
    Input::NoteScreenSize(540, 960);  // the window's first layout, before the session
    recorder.Start();
    // What a backend feeds (bottom-left pixels), frame by frame.
    Time::frameCount = 10;
    Input::MouseDown(0, {270.25f, 100});
    Input::MouseMove({280, 150.5f});
    Input::MouseDown(1, {1, 1});  // only the primary button is the finger
    Time::frameCount = 11;
    Input::MouseUp(0, {280, 150.5f});
    Input::NoteScreenSize(540, 960);  // unchanged: nothing to hear
    Screen::width = 400;              // the window is resized: the backend lays out, then notes it
    Screen::height = 866;
    Input::NoteScreenSize(400, 866);
    Input::TouchDown(3, {10, 20});
    Input::KeyDown(KeyCode::Tab);
    Input::KeyUp(KeyCode::Tab);
    Input::SetHorizontalAxis(-0.375f);
    Input::MouseWheel({0, 2});
    Input::TypeText("Ab \xc3\xa9-1");  // a name typed: the space and the accent are not kept
    recorder.Stop();
    Input::KeyDown(KeyCode::Space);  // not heard once stopped
    ASSERT_EQ(recorder.events().size(), 13u);

    std::string error;
    auto script = InputScript::Parse(recorder.Text(), error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->settings().at("seed"), "77");
    EXPECT_EQ(script->settings().at("window"), "540x960");
    ASSERT_EQ(script->events().size(), recorder.events().size());
    for (size_t i = 0; i < script->events().size(); ++i) {
        const InputScript::Event &read = script->events()[i], &heard = recorder.events()[i];
        EXPECT_EQ(read.frame, heard.frame) << i;
        EXPECT_EQ(read.kind, heard.kind) << i;
        EXPECT_EQ(read.finger, heard.finger) << i;
        EXPECT_EQ(read.key, heard.key) << i;
        EXPECT_EQ(read.position.x, heard.position.x) << i;
        EXPECT_EQ(read.position.y, heard.position.y) << i;
    }
    // Played back, the press lands where the backend put it.
    Input::Reset();
    Input::BeginFrame();
    script->Apply(10, 960);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 280.f);
    EXPECT_EQ(Input::mousePosition().y, 150.5f);
    Screen::width = 540;
    Screen::height = 960;
    Input::BeginFrame();
    script->Apply(11, 960);
    EXPECT_FLOAT_EQ(Input::horizontalAxis(), -0.375f);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Tab));
    EXPECT_EQ(Input::inputString(), "Ab-1");
    EXPECT_EQ(Screen::width, 400) << "the replay takes the recorded shape";
    EXPECT_EQ(Screen::height, 866);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position.y, 20.f) << "in the new shape's pixels";
    Screen::width = 540;
    Screen::height = 960;
    Time::frameCount = 0;
    Input::Reset();
}

}  // namespace

namespace {

// A recording names every key the game reads, and reads each one back as the same key: the
// shop, power-panel and frame-rate keys once wrote a null name and brought the game down.
TEST(InputScriptTest, EveryKeyARecordingWritesReadsBackAsTheSameKey) {
    for (int i = 0; i < kKeyCodeCount; ++i) {
        KeyCode key = KeyCode(i);
        std::string name = InputScript::KeyName(key);
        EXPECT_EQ(InputScript::KeyNamed(name), key) << i << " written as '" << name << "'";
        InputScript::Event event{7, InputScript::Kind::KeyDown, 0, {}};
        event.key = key;
        std::string error;
        auto script = InputScript::Parse(InputScript::Line(event), error);
        ASSERT_TRUE(script) << error;
        ASSERT_EQ(script->events().size(), 1u);
        EXPECT_EQ(script->events()[0].key, key) << name;
    }
    std::string error;
    EXPECT_FALSE(InputScript::Parse("3 key banana\n", error));
    EXPECT_NE(error.find("f3, s, p"), std::string::npos) << "the message lists every key: " << error;
}

}  // namespace
