// Events queued from inside a frame reach the readers of the next frame, once.
#include <gtest/gtest.h>

#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// Presses during its update, as a bot would, and notes what the pointer reads each frame.
class Presser : public Component {
  public:
    struct Seen {
        bool down, held, up;
        float x;
    };
    std::vector<Seen> seen;
    void Update() override {
        // The readings are taken before this update queues anything, so entry n of seen holds what
        // frame n started with.
        seen.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                        Input::mousePosition().x});
        // The entry for this frame is already pushed, so a size of 1 means the first frame; its
        // press should show in seen[1], the move in seen[2] and the release in seen[3].
        if (seen.size() == 1) Input::QueueForNextFrame([] { Input::MouseDown(0, {10, 20}); });
        if (seen.size() == 2) Input::QueueForNextFrame([] { Input::MouseMove({30, 20}); });
        if (seen.size() == 3) {
            Input::QueueForNextFrame([] { Input::MouseUp(0, {40, 20}); });
            // Queued by a queued event: waits one more frame.
            Input::QueueForNextFrame([] { Input::QueueForNextFrame([] { Input::MouseMove({99, 0}); }); });
        }
    }
};

class InputQueue : public ::testing::Test {
  protected:
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override { World::Get().Reset(); }
};

TEST_F(InputQueue, EventsQueuedInAFrameAreReadInTheNextOneAndSurviveItsClearing) {
    auto* presser = GameObject::Create("Presser")->AddComponent<Presser>();
    for (int i = 0; i < 5; ++i) World::Get().Frame(kFrame);
    // This refers to a vector inside the component, which stays valid because the world is not
    // reset until TearDown.
    const auto& s = presser->seen;
    ASSERT_EQ(s.size(), 5u);
    EXPECT_FALSE(s[0].down || s[0].held || s[0].up);
    EXPECT_TRUE(s[1].down && s[1].held);
    EXPECT_EQ(s[1].x, 10);
    // The button is still held but no longer newly down: the press edge lasts one frame, while the
    // held state lasts until the release.
    EXPECT_TRUE(!s[2].down && s[2].held);
    EXPECT_EQ(s[2].x, 30);
    EXPECT_TRUE(s[3].up && !s[3].held);
    EXPECT_EQ(s[3].x, 40);
    EXPECT_FALSE(s[4].up || s[4].down) << "a queued press or release is reported for one frame";
    EXPECT_EQ(s[4].x, 99) << "an event queued by a queued event arrives one frame later";
}

TEST_F(InputQueue, ResetForgetsQueuedEvents) {
    Input::QueueForNextFrame([] { Input::MouseDown(0, {1, 1}); });
    Input::QueueForNextFrame(nullptr);  // ignored
    Input::Reset();
    // A frame has to run here, since a queued press would not show before the next frame even if
    // Reset had kept it.
    World::Get().Frame(kFrame);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

}  // namespace
