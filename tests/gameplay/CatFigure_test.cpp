/*
 * Checks the figure that BuildCatFigure makes: where its parts rest, and how four named animation
 * states pose them. The fixture builds a fresh cat in a reset world for each test. A test then
 * picks a state on track 0, steps the world at 60 frames a second, and reads joint angles,
 * positions and sprite alphas back through slash-separated paths. Nothing moves between those
 * steps, so the frame at which a value is read is part of what is tested.
 */
#include "gameplay/CatFigure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/GameObject.h"
#include "platform/SkeletonAnimation.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace {

constexpr float kH = 1.0f;  // body height: positions below read directly in body heights

class CatFigureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Get().Reset();
        cat = BuildCatFigure(nullptr, kH);
        figure = cat->GetComponent<SkeletonAnimation>();
    }
    void TearDown() override { World::Get().Reset(); }
    static void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just short of a whole number
        // doesn't lose one: 0.15 s gives 9.5, cut to 9 frames.
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) World::Get().Frame(1.0f / 60);
    }
    Transform* Part(const std::string& path) const {
        Transform* t = &cat->transform();
        size_t begin = 0;
        // Descends one name per pass: "Body/Head" looks up Body, then Head inside it. A missing
        // name ends the walk with null, which Alpha doesn't check, so its paths must exist.
        while (t && begin <= path.size()) {
            size_t end = path.find('/', begin);
            if (end == std::string::npos) end = path.size();
            t = t->Find(path.substr(begin, end - begin));
            begin = end + 1;
        }
        return t;
    }
    float Alpha(const std::string& path) const {
        return Part(path)->gameObject()->GetComponent<SpriteRenderer>()->color.a;
    }

    GameObject* cat = nullptr;
    SkeletonAnimation* figure = nullptr;
};

TEST_F(CatFigureTest, RestingPartsSitWhereTheArtPutsThem) {
    struct Case {
        const char* path;
        float x, y;  // centre from the body's centre, in body heights
    };
    const Case cases[] = {{"Body/BodySprite", 0, 0},
                          {"Body/Head/HeadSprite", 0, 0.694f},
                          {"Body/Tail/Sprite", 0.496f, -0.069f},
                          {"Body/PawLeft/Sprite", -0.267f, 0.112f},
                          {"Body/PawRight/Sprite", 0.267f, 0.112f},
                          {"Body/Head/EyesOpen", 0, 0.651f},
                          {"Body/Head/MouthSad", 0, 0.478f}};
    for (const Case& c : cases) {
        Transform* t = Part(c.path);
        ASSERT_NE(t, nullptr) << c.path;
        EXPECT_NEAR(t->position().x, c.x, 0.002f) << c.path;
        EXPECT_NEAR(t->position().y, c.y, 0.002f) << c.path;
    }
}

TEST_F(CatFigureTest, StandsAtFirstAndEveryStatePlaysByName) {
    Run(0.05f);
    EXPECT_EQ(figure->GetCurrentAnimationName(0), "state1");
    for (const char* state : {"state1", "state2", "state3", "state4"}) {
        EXPECT_TRUE(figure->HasAnimation(state)) << state;
        EXPECT_TRUE(figure->SetAnimation(0, state, false)) << state;
        Run(0.1f);
        EXPECT_EQ(figure->GetCurrentAnimationName(0), state);
    }
}

TEST_F(CatFigureTest, StandingMovesTailHeadAndBlinks) {
    Run(0.05f);
    float tail0 = Part("Body/Tail")->localEulerAngles().z;
    float head0 = Part("Body/Head")->localEulerAngles().z;
    float minOpen = 1;
    for (int i = 0; i < 180; ++i) {  // one 3 s cycle
        World::Get().Frame(1.0f / 60);
        minOpen = std::min(minOpen, Alpha("Body/Head/EyesOpen"));
    }
    // After a whole cycle the pose would match the first samples again; 0.7 s more compares two
    // different moments of the sway.
    Run(0.7f);
    EXPECT_GT(std::fabs(Part("Body/Tail")->localEulerAngles().z - tail0), 3.0f);
    EXPECT_GT(std::fabs(Part("Body/Head")->localEulerAngles().z - head0), 0.5f);
    EXPECT_EQ(minOpen, 0.0f);  // a blink happened
    EXPECT_EQ(Alpha("Body/Head/MouthSmile"), 1.0f);
}

TEST_F(CatFigureTest, ThrowSwipesThePawAndEndsStandingSoStandCanFollow) {
    Run(0.05f);
    figure->SetAnimation(0, "state2", false);
    Run(0.15f);
    EXPECT_GT(Part("Body/PawRight")->localEulerAngles().z, 90.0f);  // raised over the shoulder
    Run(0.3f);
    EXPECT_NEAR(Part("Body/PawRight")->localEulerAngles().z, 0.0f, 0.01f);
    EXPECT_NEAR(Part("Body")->localEulerAngles().z, 0.0f, 0.01f);
    // Queued after a throw, standing takes over when it ends.
    figure->SetAnimation(0, "state2", false);
    figure->AddAnimation(0, "state1", true, 0);
    // Long enough for the throw to end, since the paw and body were found back at rest 0.45 s into
    // the first one.
    Run(0.5f);
    EXPECT_EQ(figure->GetCurrentAnimationName(0), "state1");
}

TEST_F(CatFigureTest, MoodsShowTheirFaces) {
    struct Case {
        const char* state;
        bool loop;
        float eyesOpen, smile;
    };
    // state1 comes last to prove that the closed eyes and sad mouth of state4 are undone. Its 2.5
    // s mark must fall outside a blink, so retiming the blink can break this row.
    const Case cases[] = {{"state3", true, 0, 1}, {"state4", false, 0, 0}, {"state1", true, 1, 1}};
    for (const Case& c : cases) {
        figure->SetAnimation(0, c.state, c.loop);
        Run(2.5f);  // a single sad play has ended and holds its pose
        EXPECT_EQ(Alpha("Body/Head/EyesOpen"), c.eyesOpen) << c.state;
        EXPECT_EQ(Alpha("Body/Head/EyesClosed"), 1 - c.eyesOpen) << c.state;
        EXPECT_EQ(Alpha("Body/Head/MouthSmile"), c.smile) << c.state;
        EXPECT_EQ(Alpha("Body/Head/MouthSad"), 1 - c.smile) << c.state;
    }
    // Sad leaves the head hanging.
    figure->SetAnimation(0, "state4", false);
    Run(2.5f);
    // The bound works out at 0.2673. It applies to the Head joint, not to its HeadSprite child,
    // which rests at 0.694.
    EXPECT_LT(Part("Body/Head")->position().y, 0.694f - 0.3767f - 0.05f);
}

}  // namespace
