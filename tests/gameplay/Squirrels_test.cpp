// Rescued squirrels: figures gliding to the ground line (random spots in puzzle mode, six places
// in endless mode), and faces flying to the counter.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/GlobalData.h"
#include "gameplay/GameplayController.h"
#include "gameplay/LittleSquirrelController.h"
#include "gameplay/SquirrelCounterController.h"
#include "gameplay/SquirrelFaceController.h"
#include "gameplay/SquirrelTemplates.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/KeyedAnimation.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace {

// Steps a world at 60 frames a second and checks how rescued figures and faces travel, arrive and
// disappear. The fixture gives each test a fresh world and a GameplayController, whose session
// mode decides what a dropped figure does. The tests then create figures or faces, run frames, and
// read back clips, positions, the controller's view and the counter. Objects that may be removed
// on the way are held through Ref, which turns false once they are gone.
constexpr float kFrame = 1.0f / 60;

class Squirrels : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Get().Reset();
        // A fixed seed makes the random landing spots the same on each run.
        Random::InitState(5);
        // The figures follow the mode of the game they land in.
        game = GameObject::Create("Gameplay")->AddComponent<GameplayController>();
        // Endless is the default here; a test that wants another mode must set it before its
        // figure's first frame.
        game->session = GameSession::Endless();
    }
    void TearDown() override { World::Get().Reset(); }
    GameplayController* game = nullptr;
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(kFrame);
    }
    // Runs no frame itself, so the figure is not under way until the caller steps the world.
    static LittleSquirrelController* Drop(Vector3 from) {
        GameObject* figure = Instantiate(SquirrelTemplates::Figure(), from);
        return figure->GetComponent<LittleSquirrelController>();
    }
    static bool Playing(LittleSquirrelController* figure, const char* clip) {
        return figure->GetComponent<Animation>()->IsPlaying(clip);
    }
    // Frames until the figure plays "Landing" (counting the frame that ran its start).
    static int FramesToLand(LittleSquirrelController* figure, int limit = 400) {
        // The default limit of 400 frames is about 6.7 s, more than twice the 3 s glide, so a
        // figure that never lands ends the loop.
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            if (Playing(figure, "Landing")) return n;
        }
        // Negative, so that the callers' check for more than 0 fails on a timeout.
        return -1;
    }
};

TEST_F(Squirrels, EndlessFiguresFillSixPlacesThenTakeThemBackFadingTheOldOnes) {
    const float places[] = {-1.74f, -1.04f, -0.34f, 0.36f, 1.06f, 1.76f};
    std::vector<Ref<LittleSquirrelController>> figures;
    // Thirteen figures are two rounds of six and one more, so the first place changes hands twice:
    // figure 6 takes it from 0, and figure 12 from 6.
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i + 1);
        // The starting x cycles through 0, 0.4 and 0.8, which shows that the landing place depends
        // on the order of arrival and not on where the figure was freed.
        LittleSquirrelController* figure = Drop({0.4f * float(i % 3), 2.5f, -1});
        figures.emplace_back(figure);
        Frames(1);
        EXPECT_TRUE(Playing(figure, "Dropping"));
        if (i == 6 || i == 12) {
            LittleSquirrelController* old = figures[size_t(i - 6)].get();
            ASSERT_NE(old, nullptr);
            EXPECT_TRUE(Playing(old, "FadeoutAndDie")) << "the figure that held this place makes room";
        }
        ASSERT_GT(FramesToLand(figure), 0);
        Vector3 at = figure->transform().position();
        EXPECT_FLOAT_EQ(at.x, places[i % 6]);
        EXPECT_FLOAT_EQ(at.y, LittleSquirrelController::GROUND_Y);
        EXPECT_FLOAT_EQ(at.z, -1);
        // The others still sit where they landed.
        for (int k = std::max(0, i - 5); k < i; ++k)
            EXPECT_FALSE(Playing(figures[size_t(k)].get(), "FadeoutAndDie")) << k + 1;
    }
    // Removed figures still count in this list, so it holds 13 although several are gone.
    EXPECT_EQ(game->view.rescuedSquirrels.size(), 13u);
    EXPECT_FALSE(figures[0]) << "a faded figure is removed";
    EXPECT_FALSE(figures[6]);
    // Figure 7 has the second place, which only a fourteenth figure would take back.
    EXPECT_TRUE(figures[7]);
}

TEST_F(Squirrels, AFigureLandsExactlyOnTheFirstFrameWithinReachAtTheLatestJustAfterThreeSeconds) {
    struct Case {
        Vector3 from, to;
    };
    const Case cases[] = {{{0, 3.5f, 0}, {1.5f, -2.9f, 0}},      // a long glide
                          {{-2, -2.0f, 0}, {-1.9f, -2.9f, 0}},   // a short one
                          {{1, -2.92f, 0}, {1.02f, -2.9f, 0}}};  // already within reach
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("figure");
        object->transform().setPosition(c.from);
        object->AddComponent<Animation>()->AddClip("Landing", AnimationClip{});
        auto* figure = object->AddComponent<LittleSquirrelController>();
        game->session.mode = GlobalData::GameMode(7);  // no glide of its own
        // Lets the figure start in a mode without a glide, so that the sequence begun next is the
        // only thing moving it.
        Frames(1);
        figure->StartSequence(figure->moveTo(c.to, 3.0f));
        // The third case is about 0.028 away, inside the reach of 0.05.
        const bool near = (c.from - c.to).magnitude() < 0.05f;
        // No frame runs between StartSequence and this check, so a figure within reach has to land
        // inside that call. The case before leaves the flag true, so it must also have been
        // cleared again for the second glide.
        EXPECT_EQ(game->view.noSquirrelFlying, near);
        int frames = near ? 0 : FramesToLand(figure);
        // The glide reaches the spot when 3 s have passed (180 frames) and lands on the next.
        if (!near) {
            EXPECT_LE(frames, 181);
            EXPECT_GE(frames, 150);
        }
        EXPECT_TRUE(Playing(figure, "Landing"));
        EXPECT_TRUE(game->view.noSquirrelFlying);
        Vector3 at = figure->transform().position();
        // Compared exactly, because landing puts the figure on the spot itself and not merely
        // within reach of it.
        EXPECT_EQ(at.x, c.to.x);
        EXPECT_EQ(at.y, c.to.y);
    }
}

TEST_F(Squirrels, PuzzleFiguresLandAtRandomSpotsAcrossTheGroundAndAreNotLinedUp) {
    game->session.mode = GlobalData::PUZZLE_MODE;
    // Both start outside the ground's -2 to 2, so the first figure replaces them.
    float lowest = 10, highest = -10;
    for (int i = 0; i < 12; ++i) {
        LittleSquirrelController* figure = Drop({0, 2, 0});
        ASSERT_GT(FramesToLand(figure), 0);
        Vector3 at = figure->transform().position();
        EXPECT_GE(at.x, -2.0f);
        EXPECT_LE(at.x, 2.0f);
        EXPECT_FLOAT_EQ(at.y, -2.9f);
        lowest = std::min(lowest, at.x);
        highest = std::max(highest, at.x);
    }
    EXPECT_GT(highest - lowest, 1.0f) << "spots spread over the ground";
    // Puzzle figures are not entered in the list that the endless places use.
    EXPECT_TRUE(game->view.rescuedSquirrels.empty());
}

TEST_F(Squirrels, MoveToAndDieRemovesTheFigureHalfASecondAfterLanding) {
    game->session.mode = GlobalData::GameMode(7);
    LittleSquirrelController* figure = Drop({0, 0, 0});
    Ref<LittleSquirrelController> handle = figure;
    Frames(1);
    figure->StartSequence(figure->moveToAndDie({0.5f, -1, 0}, 1.0f));
    ASSERT_GT(FramesToLand(figure), 0);
    // 25 frames are about 0.42 s and the 10 after them make 0.58 s, so the two checks bracket the
    // half second.
    Frames(25);
    EXPECT_TRUE(handle);
    Frames(10);
    EXPECT_FALSE(handle);
}

TEST_F(Squirrels, AFaceWithoutACounterIsNotMade) {
    SquirrelCounterController::CreateSquirrelFace({0, 0, 0});
    // Gives a face that was made after all the time to show up.
    Frames(2);
    EXPECT_EQ(GameObject::Find("SquirrelFace"), nullptr);
}

TEST_F(Squirrels, FacesReachTheCounterInOneSecondFromAnyDistanceThenEndAndGo) {
    const Vector3 icon{0.55f, 3.37f, 0};
    GameObject* counterObject = SquirrelTemplates::BuildCounter(nullptr, icon);
    auto* counter = counterObject->GetComponent<SquirrelCounterController>();
    // The counter must have registered itself as the instance before a face is asked for, or none
    // is made.
    Frames(1);
    ASSERT_EQ(SquirrelCounterController::instance, counter);
    const Vector3 starts[] = {{-2, -3, 0}, {0.4f, 2.5f, 0}, {1.8f, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        SquirrelCounterController::CreateSquirrelFace(starts[i]);
        // The new face is taken to be the counter's last child, so it is fetched before anything
        // else can be added.
        Transform* faceTransform =
            counterObject->transform().GetChild(counterObject->transform().childCount() - 1);
        GameObject* face = faceTransform->gameObject();
        ASSERT_NE(face->GetComponent<SquirrelFaceController>(), nullptr);
        Ref<GameObject> handle = face;
        // The first step covers a sixtieth of this distance, which is what the check below
        // expects.
        const float distance = (icon - starts[i]).magnitude();
        // Placed where the squirrel was freed; the glide's first step runs on activation.
        EXPECT_NEAR((face->transform().position() - starts[i]).magnitude(), distance / 60, 0.01f);
        // The glide's share is its time, so a face arrives when a second has passed, or a
        // little earlier when only the last 0.1 is left for it to cover.
        int frames = 0;
        while (frames < 120 && face->transform().localPosition().x != icon.x) {
            EXPECT_EQ(counter->rescued(), i);
            Frames(1);
            ++frames;
        }
        EXPECT_LE(frames, 61);
        // From {0.4, 2.5} the distance is about 0.88, so the last 0.1 saves some 11%: int(53.2) -
        // 2 allows arrival from frame 51 on.
        EXPECT_GE(frames, int(60 * (1 - 0.1f / distance)) - 2);
        EXPECT_EQ(face->transform().localPosition().y, icon.y);
        EXPECT_TRUE(face->GetComponent<Animator>()->IsInState("End"));
        EXPECT_EQ(counter->rescued(), i + 1);
        // 295 frames after arrival the face is still there, and at 305 it is gone, before the next
        // round looks for its own.
        Frames(int(5.0 * 60) - 5);
        EXPECT_TRUE(handle);
        Frames(10);
        EXPECT_FALSE(handle) << "gone five seconds after arriving";
    }
}

}  // namespace
