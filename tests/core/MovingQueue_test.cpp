#include "core/MovingQueue.h"

#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
constexpr float kFrame = 1.0f / 60;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Another component that runs the queue's move as its own sequence, as a bubble does.
class Mover : public Component {
  public:
    bool done = false;
    Sequence MoveAndWait(MovingQueue* queue, Vector3 to) {
        co_await queue->tweenTo(to, 0.5f, {}, {}, 0);
        done = true;
    }
};

class MovingQueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Get().Reset();
        object = GameObject::Create("bubble");
        queue = object->AddComponent<MovingQueue>();
    }
    void TearDown() override { World::Get().Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(kFrame);
    }
    Vector3 position() const { return object->transform().position(); }

    GameObject* object = nullptr;
    MovingQueue* queue = nullptr;
};

TEST_F(MovingQueueTest, AnArchedMoveIsHalfWayUpAtMidMoveAndEndsOnTheDestination) {
    queue->moveTo({1, 0, 0}, 1, {0, 2, 0});  // started before any frame: the first step adds no time
    EXPECT_TRUE(queue->isMoving);
    Frames(30);
    ExpectNear(position(), {0.5f, 1, 0}, 1e-3f);
    Frames(30);
    EXPECT_EQ(position(), Vector3(1, 0, 0));
    EXPECT_FALSE(queue->isMoving);
    EXPECT_NEAR(queue->TimeMoved, 1, kFrame + 1e-4);
}

TEST_F(MovingQueueTest, ADestinationAlmostReachedEndsInTheFirstStep) {
    Frames(1);
    queue->moveTo({0.04f, 0, 0}, 1);
    EXPECT_EQ(position(), Vector3(0.04f, 0, 0));
    EXPECT_FALSE(queue->isMoving);
    EXPECT_EQ(queue->TimeMoved, 0);
}

TEST_F(MovingQueueTest, ANewMoveTakesOverFromWhereTheOldOneStopped) {
    queue->moveTo({2, 0, 0}, 1);
    Frames(15);
    Vector3 reached = position();
    EXPECT_GT(reached.x, 0.4f);
    queue->moveTo({0, 3, 0}, 0.5f);  // its first step runs at once, one frame's worth
    ExpectNear(position(), Vector3::Lerp(reached, {0, 3, 0}, kFrame / 0.5f), 1e-4f);
    Frames(20);
    EXPECT_TRUE(queue->isMoving);
    Frames(15);
    EXPECT_EQ(position(), Vector3(0, 3, 0));
    EXPECT_FALSE(queue->isMoving);

    // Stopped before its end, a move leaves the flag set.
    queue->moveTo({5, 3, 0}, 1);
    Frames(5);
    queue->StopAllSequences();
    Frames(90);
    EXPECT_TRUE(queue->isMoving);
    EXPECT_LT(position().x, 1);
}

TEST_F(MovingQueueTest, ADelayedMoveIsMovingDuringTheDelayWithoutMoving) {
    queue->moveTo({0, -2, 0}, 0.5f, {}, {}, 0.5f);
    Frames(28);
    EXPECT_TRUE(queue->isMoving);
    EXPECT_EQ(position(), Vector3(0, 0, 0));
    EXPECT_EQ(queue->TimeMoved, 0);
    Frames(40);
    EXPECT_EQ(position(), Vector3(0, -2, 0));
    EXPECT_FALSE(queue->isMoving);
}

// Each step pulls from where the object is now, so the approach slows down as it closes in and
// lands long before the full duration; the object goes half a second after it lands.
TEST_F(MovingQueueTest, SuckIntoPullsInWhileShrinkingAndIsDestroyedHalfASecondAfterLanding) {
    Frames(1);
    Ref<GameObject> ref(object);
    const Vector3 hole{3, 1, 0};
    queue->SuckInto(hole, 2, {});
    EXPECT_LT(position().z, -0.9f);  // pulled in front of its neighbours first

    double start = Time::time - kFrame;  // the first step counted the frame it started in
    double arrived = -1, gone = -1;
    float scaleAtThreeQuarters = -1;
    while (Time::time - start < 4) {
        World::Get().Frame(kFrame);
        double t = Time::time - start;
        if (!ref) {
            gone = t;
            break;
        }
        if (arrived < 0 && ref->transform().position() == hole) arrived = t;
        if (scaleAtThreeQuarters < 0 && t >= 0.75 - 1e-6)
            scaleAtThreeQuarters = ref->transform().localScale().x;
    }
    EXPECT_NEAR(scaleAtThreeQuarters, 0.5f, 0.02f);  // linear towards 0 over 1.5 s
    ASSERT_GT(arrived, 0);
    EXPECT_LE(arrived, 2 + 1e-3);
    EXPECT_NEAR(gone - arrived, 0.5, kFrame + 1e-3);
}

TEST_F(MovingQueueTest, AShrinkStopsAtTheFirstFrameUnderATenth) {
    Frames(1);
    queue->StartSequence(queue->scaleTo({0, 0, 0}, 1.5f));
    double start = Time::time - kFrame;
    double lastChange = 0;
    float previous = 1;
    for (int i = 0; i < 150; ++i) {
        World::Get().Frame(kFrame);
        float s = object->transform().localScale().x;
        if (s != previous) lastChange = Time::time - start;
        previous = s;
    }
    EXPECT_NEAR(lastChange, 1.35, kFrame + 1e-3);
    EXPECT_LT(previous, 0.1f);
    EXPECT_GT(previous, 0.08f);  // just under a tenth, not 0
    EXPECT_EQ(World::Get().runningSequenceCount(), 0u);
}

TEST_F(MovingQueueTest, TimeMovedAddsUpAnUninterruptedScroll) {
    queue->moveTo({0, -6, 0}, 1.5f);
    Frames(120);
    EXPECT_EQ(position(), Vector3(0, -6, 0));
    EXPECT_NEAR(queue->TimeMoved, 1.5f, kFrame + 1e-4);
    queue->moveToLocal({0, -6.02f, 0}, 1);  // already there: no time added
    EXPECT_NEAR(queue->TimeMoved, 1.5f, kFrame + 1e-4);
}

TEST_F(MovingQueueTest, LocalMovesRunTheirNextActionAndLeaveTheFlagAlone) {
    GameObject* parent = GameObject::Create("map");
    parent->transform().setPosition({10, 0, 0});
    object->transform().SetParent(&parent->transform(), false);
    queue->moveToLocal({0, 1, 0}, 0.25f, {}, [&]() -> Sequence { return queue->scaleTo({0, 0, 0}, 0); });
    Frames(20);
    EXPECT_EQ(object->transform().localPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(position(), Vector3(10, 1, 0));
    EXPECT_FALSE(queue->isMoving);
    EXPECT_EQ(object->transform().localScale(), Vector3(0, 0, 0));  // the next action ran
}

TEST_F(MovingQueueTest, ZeroAndNegativeDurationsFinishOrHoldAsTheyShould) {
    queue->moveTo({4, 0, 0}, 0);
    EXPECT_EQ(position(), Vector3(4, 0, 0));
    EXPECT_FALSE(queue->isMoving);
    queue->moveTo({-4, 0, 0}, -1);
    EXPECT_EQ(position(), Vector3(-4, 0, 0));

    object->transform().setLocalScale({1, 1, 1});
    queue->StartSequence(queue->scaleTo({2, 2, 2}, -1));  // holds the initial scale until stopped
    Frames(10);
    EXPECT_EQ(object->transform().localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(World::Get().runningSequenceCount(), 1u);
    queue->StopAllSequences();

    Ref<GameObject> ref(object);
    queue->SuckInto({1, 1, 0}, 0);  // lands at once
    EXPECT_EQ(position(), Vector3(1, 1, 0));
    Frames(40);
    EXPECT_FALSE(ref);
}

TEST_F(MovingQueueTest, AnotherComponentCanRunTheMoveAsItsOwnSequence) {
    auto* mover = object->AddComponent<Mover>();
    mover->StartSequence(mover->MoveAndWait(queue, {0, 2, 0}));
    queue->StopAllSequences();  // not this component's sequence: it goes on
    Frames(40);
    EXPECT_TRUE(mover->done);
    EXPECT_EQ(position(), Vector3(0, 2, 0));

    // The queue removed while another component runs its move: the move ends quietly.
    mover->done = false;
    mover->StartSequence(mover->MoveAndWait(queue, {0, 0, 0}));
    Destroy(queue);
    Frames(40);
    EXPECT_TRUE(mover->done);
    EXPECT_GT(position().y, 0);
}
}  // namespace
