/*
 * Steps a shared World by hand at 1/60 s a frame and checks in which frame, and at which point of
 * it, a suspended sequence goes on. The coroutines live on a Recorder component and report through
 * its log or through pointers to the test's locals, so those locals must outlive the frames being
 * run. Time and the list of running sequences are global, which is why the fixture resets the
 * World before and after each test. The later tests cover nesting, stopping, deactivation and
 * destruction, where the point is that a suspended body is not resumed again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
// Six of these frames make 0.1 s; the tests turn seconds into frame counts this way.
constexpr float kFrame = 1.0f / 60;

class Recorder : public Component {
public:
    std::vector<std::string> log;

    // The tag is taken by value so that the coroutine keeps its own copy. A reference to the
    // temporary string built from "a" would dangle after the first suspension.
    Sequence Steps(std::string tag) {
        log.push_back(tag + ":start");
        co_await NextFrame();
        log.push_back(tag + ":frame" + std::to_string(Time::frameCount));
        co_await Wait(0.1);
        log.push_back(tag + ":waited");
    }
    Sequence WaitSeconds(double seconds, uint64_t* resumedFrame) {
        co_await Wait(seconds);
        *resumedFrame = Time::frameCount;
    }
    Sequence WaitEndOfFrame(bool* flag) {
        co_await EndOfFrame();
        *flag = true;
    }
    Sequence WaitFixed(uint64_t* fixedStep) {
        co_await FixedStep();
        *fixedStep = Time::fixedStepCount;
    }
    Sequence Child(int* counter) {
        ++*counter;
        co_await Wait(0.05);
        ++*counter;
    }
    Sequence Parent(int* counter, bool* done) {
        co_await Child(counter);
        *done = true;
    }
    // Has no end of its own. The start gives one tick and each resumed frame one more, so three
    // frames leave 4.
    Sequence Forever(int* ticks) {
        for (;;) {
            ++*ticks;
            co_await NextFrame();
        }
    }
    // The stop is called from inside the running body, which therefore still reaches its co_await;
    // `after` shows whether it was ever resumed from there.
    Sequence StopsItself(int* after) {
        StopAllSequences();
        co_await NextFrame();
        ++*after;
    }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override { World::Get().Reset(); }
    Recorder* MakeRecorder() { return GameObject::Create("r")->AddComponent<Recorder>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(kFrame);
    }
};

TEST_F(SequenceTest, FirstStepRunsInsideStartCall) {
    Recorder* r = MakeRecorder();
    r->StartSequence(r->Steps("a"));
    ASSERT_EQ(r->log.size(), 1u);
    EXPECT_EQ(r->log[0], "a:start");
}

TEST_F(SequenceTest, NextFrameResumesInTheFollowingFrame) {
    // Moves the frame count off zero first, so the check below proves a step relative to the
    // start: begun in frame 1, the entry reads "a:frame2".
    Frames(1);
    Recorder* r = MakeRecorder();
    uint64_t startFrame = Time::frameCount;
    r->StartSequence(r->Steps("a"));
    Frames(1);
    ASSERT_EQ(r->log.size(), 2u);
    EXPECT_EQ(r->log[1], "a:frame" + std::to_string(startFrame + 1));
}

TEST_F(SequenceTest, SecondsWaitResumesAtFirstFrameAtOrPastTheTime) {
    struct Case {
        double seconds;
        uint64_t frames;
    };
    // Even a wait of 0 s costs one frame. The longer cases end exactly on a frame boundary (0.1 s
    // is 6 frames, 1 s is 60), so rounding in the summed clock would show up as a frame too many.
    for (Case c : {Case{0.0, 1}, Case{0.001, 1}, Case{0.1, 6}, Case{0.5, 30}, Case{1.0, 60}}) {
        World::Get().Reset();
        Recorder* r = MakeRecorder();
        uint64_t resumed = 0;
        r->StartSequence(r->WaitSeconds(c.seconds, &resumed));
        Frames(int(c.frames) - 1);
        EXPECT_EQ(resumed, 0u) << c.seconds;
        Frames(1);
        EXPECT_EQ(resumed, c.frames) << c.seconds;
    }
}

TEST_F(SequenceTest, SecondsFollowTimeScale) {
    Recorder* r = MakeRecorder();
    uint64_t resumed = 0;
    Time::timeScale = 0;
    r->StartSequence(r->WaitSeconds(0.1, &resumed));
    // Twenty frames are 0.33 s of unscaled time, well over the wait, yet none of it counts at
    // scale 0.
    Frames(20);
    EXPECT_EQ(resumed, 0u);
    Time::timeScale = 1;
    Frames(6);
    EXPECT_NE(resumed, 0u);
}

TEST_F(SequenceTest, EndOfFrameResumesAfterRenderInSameFrame) {
    Recorder* r = MakeRecorder();
    bool done = false;
    // Starts as true so that a hook that is never called fails the test.
    bool seenAtRender = true;
    World::Get().SetRenderHook([&] { seenAtRender = done; });
    r->StartSequence(r->WaitEndOfFrame(&done));
    Frames(1);
    // The hook refers to locals of this test, so it is removed before they go out of scope;
    // TearDown runs too late for that.
    World::Get().SetRenderHook(nullptr);
    EXPECT_FALSE(seenAtRender);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, FixedStepWaitResumesAfterNextFixedStep) {
    Recorder* r = MakeRecorder();
    uint64_t step = 0;
    r->StartSequence(r->WaitFixed(&step));
    // 1/60 s frames: the first fixed step (0.02 s) happens in the second frame.
    Frames(1);
    EXPECT_EQ(step, 0u);
    Frames(1);
    // Two frames are 0.033 s, which holds one step of 0.02 s but not two.
    EXPECT_EQ(step, 1u);
}

TEST_F(SequenceTest, WaitingForAnotherSequence) {
    Recorder* r = MakeRecorder();
    int counter = 0;
    bool done = false;
    r->StartSequence(r->Parent(&counter, &done));
    EXPECT_EQ(counter, 1);  // the child's first step ran at once too
    // Two frames (0.033 s) fall short of the child's 0.05 s and four (0.067 s) are past it, so the
    // exact boundary at three is not relied on.
    Frames(2);
    EXPECT_FALSE(done);
    Frames(2);
    EXPECT_EQ(counter, 2);
    EXPECT_TRUE(done);
    EXPECT_EQ(World::Get().runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, StopDeactivateAndDestroyEndSequencesWhereTheyAre) {
    enum class How { Stop, Deactivate, Destroy, DestroyParent };
    for (How how : {How::Stop, How::Deactivate, How::Destroy, How::DestroyParent}) {
        World::Get().Reset();
        GameObject* parent = GameObject::Create("parent");
        GameObject* child = GameObject::Create("child", &parent->transform());
        Recorder* r = child->AddComponent<Recorder>();
        int ticks = 0;
        SequenceRef ref = r->StartSequence(r->Forever(&ticks));
        Frames(3);
        EXPECT_EQ(ticks, 4);
        switch (how) {
            case How::Stop: r->StopAllSequences(); break;
            // Acts on the parent, so the recorder's own object is only inactive through its chain.
            case How::Deactivate: parent->SetActive(false); break;
            case How::Destroy: Destroy(child); break;
            case How::DestroyParent: Destroy(parent); break;
        }
        Frames(3);
        // Stopping and deactivating act at once; a destroy lands at the end of the frame.
        bool deferred = how == How::Destroy || how == How::DestroyParent;
        // The fifth tick falls in the first of these three frames, where the sequence resumes
        // before the pending destroy is carried out.
        EXPECT_EQ(ticks, deferred ? 5 : 4) << int(how);
        EXPECT_FALSE(ref.running()) << int(how);
    }
}

TEST_F(SequenceTest, SequenceStoppingItsOwnComponentEndsAtItsNextWait) {
    Recorder* r = MakeRecorder();
    int after = 0;
    r->StartSequence(r->StopsItself(&after));
    Frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(World::Get().runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, StartOnInactiveObjectIsRefused) {
    Recorder* r = MakeRecorder();
    r->gameObject()->SetActive(false);
    int ticks = 0;
    SequenceRef ref = r->StartSequence(r->Forever(&ticks));
    // A normal start would already have given one tick, so 0 shows that not even the first step
    // ran.
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(ref.running());
}

}  // namespace
