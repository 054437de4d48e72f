/*
 * Runs the timed sequences of single bubbles (pop, drop, launch, swallow, move, ripple) on a
 * stepped frame clock and checks what is shown, scored and released at given moments. Typically a
 * test takes a bubble from the effects pool, hands the sequence from kill(), drop() or shootUp()
 * to the controller, steps frames and looks again. A plain pop pays and releases one second after
 * its effect, a drop two seconds after its start. Sequences outlive the call that starts them, so
 * two tests destroy or reuse the bubble halfway.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <set>

#include "ScenarioBoard.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"

namespace {

// Width of the time windows below: an event due at t shows in the first frame at or after t, so it
// is accepted until t + 1/60 s.
constexpr double kFrame = 1.0 / 60;

class BubbleSequences : public ScenarioTest {
  protected:
    // A pooled bubble object of this kind, as the board or the launcher would have it.
    Bubble* Make(int id, int special, Vector3 at = {0, 1, -0.5f}) {
        GameObject* object =
            ObjectPool::Get(GlobalData::EFFECTS_POOL_NAME).Spawn(BubbleTemplates::BubbleObject(), at);
        Bubble* b = object->GetComponent<Bubble>();
        b->SetBubbleColor(id, special, false);
        return b;
    }

    // Runs frames until the condition holds; the seconds it took, or -1.
    template <class Condition>
    double SecondsUntil(Condition done, double limit = 5) {
        // The condition is tried before a frame runs, so something already true yields 0. The
        // check after the loop catches a condition met by the last frame.
        const double start = Time::time;
        while (Time::time - start < limit) {
            if (done()) return Time::time - start;
            BoardWorld::Frame();
        }
        return done() ? Time::time - start : -1;
    }
};

// A delay step is worth 0.05 s: two steps hide the bubble at 2 x 0.05 = 0.1 s and release it at
// 1.1 s. Kinds 19 and 20 skip the delay, and kind 22 is released only after 3.5 s.
TEST_F(BubbleSequences, PopShowsItsEffectAfterItsDelayAndReleasesTheBubbleLater) {
    struct Case {
        const char* name;
        int id, delay;
        double effectAt, releaseAt;
    };
    const Case cases[] = {
        {"no delay", 1, 0, 0.0, 1.0},
        {"two delay steps", 1, 2, 0.1, 1.1},
        {"a transparent bubble ignores its delay", 19, 3, 0.0, 1.0},
        {"a coin bubble ignores its delay", 20, 3, 0.0, 1.0},
        {"a dragon bubble waits for its bird", 22, 0, 0.0, 3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Bubble* b = Make(c.id, 0);
        b->dieDelayCount = c.delay;
        GameObject* look = b->ShowingPart.get();
        ASSERT_TRUE(look);
        // The handle turns false at the release, while the raw pointer stays usable for the checks
        // below, because the object returns to the pool instead of being destroyed.
        const Ref<Bubble> handle = b;
        controller->StartSequence(b->kill());
        EXPECT_TRUE(b->markedToKill);
        const double shownAt = SecondsUntil([&] { return !look->activeSelf(); });
        ASSERT_GE(shownAt, 0);
        // The second wait starts at shownAt, so the two add up. A -1 makes the sum smaller than
        // shownAt, and the next assertion stops the case.
        const double releasedAt = shownAt + SecondsUntil([&] { return !handle; });
        ASSERT_GE(releasedAt, shownAt);
        EXPECT_GE(shownAt, c.effectAt - 1e-6);
        EXPECT_LT(shownAt, c.effectAt + kFrame + 1e-6);
        EXPECT_GE(releasedAt, c.releaseAt - 1e-6);
        EXPECT_LT(releasedAt, c.releaseAt + kFrame + 1e-6);
        EXPECT_EQ(game->CurrentScore, 20);
        // Released: a fresh record, its object back in the pool.
        EXPECT_EQ(b->ID, 0);
        EXPECT_FALSE(b->gameObject()->activeSelf());
        EXPECT_FALSE(ObjectPool::Get(GlobalData::EFFECTS_POOL_NAME).IsSpawned(b->gameObject()));
    }
}

// Both bubbles are worth 20 + 5 x 3 = 35 points. The checks fall at 0.9, 1.1 and 2.1 s, before and
// after the pop pays and after the drop does.
TEST_F(BubbleSequences, PointsAtTheEndOfEachPopAndDropCountTheCombo) {
    game->ComboCount = 3;
    Bubble* popping = Make(2, 0);
    Bubble* falling = Make(3, 0, {1, 1, -0.5f});
    controller->StartSequence(popping->kill());
    controller->StartSequence(falling->drop());
    RunSeconds(0.9);
    EXPECT_EQ(game->CurrentScore, 0);
    RunSeconds(0.2);
    EXPECT_EQ(game->CurrentScore, 35);  // the pop: 20 + 5 x 3
    RunSeconds(1.0);
    EXPECT_EQ(game->CurrentScore, 70);  // the drop, after its two seconds
}

TEST_F(BubbleSequences, DropFallsUnderPhysicsThenReleases) {
    GameObject* holder = GameObject::Create("Board");
    Bubble* b = Make(4, 0, {0.5f, 2, -0.5f});
    b->transform().SetParent(&holder->transform(), true);
    Rigidbody2D* body = b->GetComponent<Rigidbody2D>();
    ASSERT_TRUE(body);
    controller->StartSequence(b->drop());
    EXPECT_EQ(b->transform().parent(), nullptr);  // off the board, where it was
    EXPECT_NEAR(b->transform().position().y, 2, 1e-5f);
    EXPECT_FALSE(body->isKinematic());
    // Stops half a frame short of one second, while the body still falls; the single frame after
    // it crosses the mark where physics ends and the bubble is hidden.
    RunSeconds(1.0 - 0.5 * kFrame);
    EXPECT_LT(b->transform().position().y, 1.0f);  // pushed up a little, then fell well below
    RunSeconds(kFrame);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(b->ShowingPart->activeSelf());
    RunSeconds(1.0);
    EXPECT_EQ(b->ID, 0);
    EXPECT_EQ(body->velocity(), (Vector2{0, 0}));  // at rest for its next life
}

// The shots are charged as the sequences start: no frame runs before the check, and two pops take
// 5 down to 3.
TEST_F(BubbleSequences, PoppingAMonsterCostsAShot) {
    game->RemainBubbleShoot = 5;
    controller->StartSequence(Make(15, 0)->kill());
    controller->StartSequence(Make(16, 0, {1, 0, 0})->kill());
    EXPECT_EQ(game->RemainBubbleShoot, 3);
}

// Specials 1 and 2 break ice, special 4 bursts like a plain bubble and kind 26 has its own effect.
// EffectBubble is called without kill(), so no pop delay enters the timing.
TEST_F(BubbleSequences, TheEffectFollowsTheKindAndTheLevelIce) {
    struct Case {
        int id, special;
        const char* effect;
    };
    const Case cases[] = {
        {1, 0, "BubbleExplosion"}, {1, 1, "IceBreak"},    {1, 2, "IceBreak"},
        {1, 4, "BubbleExplosion"}, {26, 0, "BubbleBoom"},
    };
    for (const Case& c : cases) {
        Fresh();
        Bubble* b = Make(c.id, c.special);
        b->EffectBubble(b->ShowingPart.get());
        EXPECT_EQ(BoardWorld::CountActive(c.effect), 1) << c.id << "/" << c.special;
        EXPECT_FALSE(b->ShowingPart->activeSelf());
        RunSeconds(1.0 + kFrame);
        EXPECT_EQ(BoardWorld::CountActive(c.effect), 0) << "back in the pool after a second";
    }
}

TEST_F(BubbleSequences, FreedDragonReleasesItsBirdWhichLeavesFallingLeaves) {
    // Popped or fallen (the drop check hands a loose dragon to the drop list), a dragon is freed.
    for (bool falls : {false, true}) {
        SCOPED_TRACE(falls ? "fallen" : "popped");
        Fresh();
        Bubble* dragon = Make(23, 0);
        GameObject* bird = dragon->ShowingPart->transform().GetChild(1)->gameObject();
        ASSERT_EQ(bird->name, "Bird");
        Ref<GameObject> birdRef = bird;
        game->isComplete = false;
        controller->StartSequence(falls ? dragon->drop() : dragon->kill());
        // Detached at once on both routes; as a child, the bird would vanish when the dragon's
        // look is switched off.
        EXPECT_EQ(bird->transform().parent(), nullptr);
        EXPECT_EQ(BoardWorld::CountActive("Cure"), 1);
        RunSeconds(0.9);
        EXPECT_GT(bird->transform().localScale().x, 0.9f);
        EXPECT_EQ(BoardWorld::CountActive("FallingLeaves23"), 0);
        // Now one frame past 1.0 s: the bird is destroyed or inactive and one leaf effect has
        // appeared. The level must not count as complete until the leaves have had their time,
        // about 0.3 s more.
        RunSeconds(0.1 + kFrame);
        EXPECT_TRUE(!birdRef || !birdRef->activeSelf());
        ASSERT_EQ(BoardWorld::CountActive("FallingLeaves23"), 1);
        EXPECT_FALSE(game->isComplete);
        RunSeconds(0.3);
        EXPECT_TRUE(game->isComplete);
    }
}

// The strike takes height and depth from the bubble but is centred at x = 0, not at the bubble's
// 0.8. Its width follows the controller's playField: 3.4 + 1.2 = 4.6.
TEST_F(BubbleSequences, ThunderBubblePopStrikesAcrossItsRow) {
    controller->playField = PlayField::ForHalfWidth(1.75f);  // a tall phone's narrower field
    Bubble* b = Make(2, 3, {0.8f, 1.5f, -0.5f});
    controller->StartSequence(b->kill());
    GameObject* strike = nullptr;
    for (const auto& object : World::Get().objects())
        if (object->name == "ThunderEffect" && object->activeInHierarchy()) strike = object.get();
    ASSERT_TRUE(strike);
    EXPECT_EQ(strike->transform().position(), (Vector3{0, 1.5f, -0.5f}));
    ASSERT_TRUE(strike->GetComponent<Animator>());
    EXPECT_TRUE(strike->GetComponent<Animator>()->IsInState("Thunder"));
    ASSERT_TRUE(strike->GetComponent<SpriteRenderer>());
    EXPECT_FLOAT_EQ(strike->GetComponent<SpriteRenderer>()->sprite.size.x, 3.4f + 1.2f)
        << "from wall to wall of the bubble's game, a little past both";
}

TEST_F(BubbleSequences, CoinBubbleLosesItsCoinWhenItPops) {
    Bubble* coin = Make(20, 0);
    ASSERT_EQ(coin->ShowingPart->transform().childCount(), 1);
    Ref<GameObject> shown = coin->ShowingPart->transform().GetChild(0)->gameObject();
    coin->dieDelayCount = 5;
    controller->StartSequence(coin->kill());
    EXPECT_FALSE(shown->activeSelf());  // at once: shots pass coins without the wave delay
    BoardWorld::Frame();
    EXPECT_FALSE(shown);
}

TEST_F(BubbleSequences, SpiralSwallowShrinksIntoTheHoleAndIsGone) {
    GameObject* hole = GameObject::Create("Hole");
    hole->transform().setPosition({1, 1, -0.5f});
    Bubble* shot = Make(1, 0, {1.4f, 1.3f, -0.5f});
    Ref<GameObject> object = shot->gameObject();
    // The parent must be set before the swallow, because the shot is drawn to local zero, which is
    // then the hole's centre.
    shot->transform().SetParent(&hole->transform(), true);
    shot->SuckIntoSpiral();
    EXPECT_NEAR(shot->transform().position().z, -2.5f, 1e-5f);
    RunSeconds(1.0 + kFrame);
    ASSERT_TRUE(object);
    EXPECT_LT(shot->transform().localPosition().magnitude(), 1e-4f);
    EXPECT_LT(shot->transform().localScale().x, 0.5f);
    EXPECT_EQ(shot->GetComponent<Collider2D>(), nullptr);
    RunSeconds(0.5 + kFrame);
    EXPECT_FALSE(object);
}

TEST_F(BubbleSequences, SequencesEndQuietlyWhenTheirBubbleIsGone) {
    Bubble* popping = Make(1, 0);
    popping->dieDelayCount = 4;
    Bubble* falling = Make(2, 0, {1, 0, 0});
    Bubble* rising = Make(3, 0, {2, 0, 0});
    controller->StartSequence(popping->kill());
    controller->StartSequence(falling->drop());
    controller->StartSequence(rising->shootUp(50));
    Destroy(popping->gameObject());
    Destroy(falling->gameObject());
    Destroy(rising->gameObject());
    // Outlasts the sequences: the pop would pay at 4 x 0.05 + 1 = 1.2 s and the drop at 2 s, so a
    // sequence that ran on without its bubble would show in the score.
    RunSeconds(2.5);
    EXPECT_EQ(game->CurrentScore, 0);
}

// The pool lends out the same Bubble again, so a pointer alone cannot tell the old life from the
// new. A pop that missed the release would hide the new bubble at 0.5 s and release it at 1.5 s.
TEST_F(BubbleSequences, APopDoesNotTouchTheBubbleAfterItWasReleasedAndReused) {
    Bubble* b = Make(1, 0);
    b->dieDelayCount = 10;  // half a second
    controller->StartSequence(b->kill());
    b->Deactive();  // released by someone else meanwhile, then lent out again
    Bubble* again = Make(5, 0);
    ASSERT_EQ(again, b);
    RunSeconds(2.0);
    EXPECT_EQ(again->ID, 5);
    EXPECT_TRUE(again->ShowingPart && again->ShowingPart->activeSelf());
    EXPECT_EQ(game->CurrentScore, 0);
}

// The points given to shootUp are paid unchanged after two seconds. The fixed seed keeps the throw
// repeatable.
TEST_F(BubbleSequences, LaunchedBulletScoresWhatItWasGiven) {
    Bubble* bullet = Make(2, 0);
    Random::InitState(3);
    controller->StartSequence(bullet->shootUp(150));
    RunSeconds(1.0 - 0.5 * kFrame);
    EXPECT_GT(bullet->transform().position().y, 1.5f);  // thrown up hard
    RunSeconds(1.0 + kFrame);
    EXPECT_EQ(game->CurrentScore, 150);
}

TEST_F(BubbleSequences, ShotBouncesOffTheWallsAndTurnsItsTrail) {
    const PlayField field;  // a shot outside a game bounces off the default walls
    const float R = field.BUBBLE_RADIUS;
    // One step of 0.2 would reach RightWall - 0.1, past the bounce line at RightWall - R / 2. The
    // shot is set back onto that line with its x velocity reversed, while y still moves its full
    // 0.1.
    Bubble* shot = Make(1, 0, {field.RightWall - 0.3f, 0, 0});
    shot->velocity = {0.2f, 0.1f};
    shot->isMoving = true;
    shot->AttachFire();
    ASSERT_TRUE(shot->MovingEffect);
    // The trail's angle is the flight direction less 90 degrees, so straight up is 0. Here it is
    // 26.6 - 90 = -63.4, and after the bounce 153.4 - 90 = 63.4.
    EXPECT_NEAR(shot->MovingEffect->transform().eulerAngles().z, std::atan2(0.1f, 0.2f) * 57.29578f - 90,
                1e-3f);
    shot->MotionDelegate(
        [field](Vector3 at, Bubble*) { return at.x > field.RightWall - field.BUBBLE_RADIUS / 2 ? 2 : 0; });
    shot->UpdateMove();
    EXPECT_FLOAT_EQ(shot->transform().position().x, field.RightWall - R / 2);
    EXPECT_FLOAT_EQ(shot->transform().position().y, 0.1f);
    EXPECT_FLOAT_EQ(shot->velocity.x, -0.2f);
    float turned = std::atan2(0.1f, -0.2f) * 57.29578f - 90;
    float z = shot->MovingEffect->transform().eulerAngles().z;
    EXPECT_NEAR(std::remainder(z - turned, 360.0f), 0, 1e-3f);
    shot->isMoving = false;
    shot->UpdateMove();
    EXPECT_FLOAT_EQ(shot->transform().position().y, 0.1f);
}

TEST_F(BubbleSequences, TimedMoveEndsAtItsDestination) {
    Bubble* b = Make(1, 0);
    b->moveTo({1, -1, -0.5f}, 0.25f, {});
    EXPECT_TRUE(b->isMoving);
    RunSeconds(0.3);
    EXPECT_FALSE(b->isMoving);
    EXPECT_EQ(b->transform().position(), (Vector3{1, -1, -0.5f}));
}

TEST_F(BubbleSequences, RippleMovesTheFiftyNearestOfARestingCluster) {
    std::vector<std::string> rows(8, "50,50,50,50,50,50,50,50,50");
    rows.push_back("50,50,50,50,50,50,50");
    Start(rows);  // 79 bubbles; the shot makes 80
    std::map<const Bubble*, Vector3> rest;
    for (const Ref<Bubble>& b : board->_bubbleList) rest[b.get()] = b->transform().localPosition();
    // Columns count from 1 and rows run 0, -1, -2 downwards, so (8, -8) is the cell after the
    // seven bubbles of the ninth row. A 6 among 5s pops nothing, which leaves the whole cluster to
    // ripple.
    Bubble* shot = Shoot(8, -8, 6);

    // Breadth-first link distance from the shot.
    std::map<const Bubble*, int> distance{{shot, 0}};
    std::deque<const Bubble*> queue{shot};
    while (!queue.empty()) {
        const Bubble* from = queue.front();
        queue.pop_front();
        // Link slots can be null. Skipping bubbles already in the map keeps their first, and so
        // shortest, distance.
        for (const Ref<Bubble>& n : from->linkedBubbles)
            if (n && !distance.count(n.get())) {
                distance[n.get()] = distance[from] + 1;
                queue.push_back(n.get());
            }
    }
    int started = 0, farthestStarted = 0, nearestLeft = 1000;
    for (auto& [b, at] : rest) {
        if (b->animStarted) {
            ++started;
            farthestStarted = std::max(farthestStarted, distance[b]);
        } else {
            nearestLeft = std::min(nearestLeft, distance[b]);
        }
    }
    EXPECT_EQ(started, 50);
    // Equality is allowed, since the limit of fifty may cut through a ring of bubbles equally far
    // from the shot.
    EXPECT_LE(farthestStarted, nearestLeft);

    BoardWorld::Frame();
    BoardWorld::Frame();
    int moved = 0;
    for (auto& [b, at] : rest)
        if (Vector3::Distance(b->transform().localPosition(), at) > 1e-4f) ++moved;
    EXPECT_EQ(moved, 50);
    for (int i = 0; i < 60; ++i) BoardWorld::Frame();
    for (auto& [b, at] : rest) {
        EXPECT_EQ(b->transform().localPosition(), at);
        EXPECT_FALSE(b->animStarted);
    }
}

}  // namespace
