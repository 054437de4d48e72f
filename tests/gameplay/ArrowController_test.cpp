// The aim guide's dots: where the main line stops, where and how the bounce line is drawn,
// its length by level and power-up, and the dots' colour.
#include "gameplay/ArrowController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "gameplay/GameplayController.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace {

// A board that is only a few bubble centres, with the game's contact box.
class PointBoard : public IBubbleBoard {
  public:
    // Bubble centres in world units. A test sets them before it calls UpdateArrow, because the
    // guide asks about them while it lays out its dots.
    std::vector<Vector3> bubbles;
    // Counts the calls to MeetAnyBubble, hits and misses alike, so a test can show that the guide
    // stops asking once it has found a contact.
    int questions = 0;
    // Answers with a box test around each centre, ignoring the flag and the Bubble pointer. The
    // box is 0.02 shorter in half-height than in half-width, and the strict comparisons leave a
    // point exactly on its edge outside.
    bool MeetAnyBubble(Vector3 pos, bool, Bubble*) override {
        ++questions;
        const float c = playField.BUBBLE_COLLIDE_RADIUS, reduceY = -0.02f;
        for (Vector3 b : bubbles)
            if (std::fabs(b.x - pos.x) < c && std::fabs(b.y - pos.y) < c + reduceY) return true;
        return false;
    }
};

class AimGuide : public ::testing::Test {
  protected:
    // Builds the controller and the board by hand, with no scene. The board must get the same
    // PlayField as the controller, or the contact box and the walls would come from different
    // screen sizes.
    void SetUp() override {
        World::Get().Reset();
        game = GameObject::Create("Gameplay")->AddComponent<GameplayController>();
        game->playField = PlayField::ForHalfWidth(2.25f);  // a 9:16 screen
        board = GameObject::Create("Board")->AddComponent<PointBoard>();
        board->playField = game->playField;
        game->_bubbleBoard = board;
    }
    void TearDown() override { World::Get().Reset(); }

    // A guide at a point, turned to an angle, with its dots made for a level.
    ArrowController* Guide(Vector3 at, float degrees, int level = 1, int limitLevel = 1) {
        // The session goes in first because the length of the bounce line depends on its level,
        // which has to be known by the time the dots are made.
        game->session = GameSession::Puzzle(level);
        GameObject* start = GameObject::Create("Start");
        start->transform().setPosition(at);
        GameObject* object = GameObject::Create("Arrow");
        ArrowController* arrow = nullptr;
        {
            // The references and limits are filled in while the build scope is open; the angle and
            // CreateDots follow once it has closed and the component is complete.
            World::BuildScope scope;
            arrow = object->AddComponent<ArrowController>();
            arrow->startPoint = start;
            arrow->gameplayController = game;
            arrow->lengthNormal = 30;
            arrow->LimitLevel = limitLevel;
            arrow->DotObject = {"Dot", [] {
                                    GameObject* dot = GameObject::Create("Dot");
                                    dot->AddComponent<SpriteRenderer>()->sprite = Sprite::Named("dot");
                                    return dot;
                                }};
            // Each sprite is named after its slot, so a colour test can read from a dot's sprite
            // name which index was picked.
            for (size_t i = 0; i < 8; ++i) arrow->colorPack[i] = Sprite::Named("c" + std::to_string(i));
            arrow->partsContainer = GameObject::Create("Dots", &object->transform());
            arrow->extender = GameObject::Create("Bounce");
        }
        object->transform().setEulerAngles({0, 0, degrees});
        arrow->CreateDots();
        return arrow;
    }

    // Gives the indices of the enabled dots in rising order. A hidden dot stays in the list with
    // its renderer off, so an index keeps standing for the same distance along the line.
    static std::vector<int> Shown(const std::vector<Ref<SpriteRenderer>>& dots) {
        std::vector<int> shown;
        for (size_t i = 0; i < dots.size(); ++i)
            if (dots[i]->enabled()) shown.push_back(int(i));
        return shown;
    }
    // The x at which a line turns back: half of BUBBLE_RADIUS inside the wall, on the left for a
    // negative side and on the right otherwise.
    float Edge(int side) const {
        const PlayField& field = game->playField;
        float half = field.BUBBLE_RADIUS / 2;
        return side < 0 ? field.LeftWall + half : field.RightWall - half;
    }

    GameplayController* game = nullptr;
    PointBoard* board = nullptr;
};

}  // namespace

TEST_F(AimGuide, AnAimAtTheClusterShowsEverySecondDotUpToTheContactAndNoBounce) {
    board->bubbles = {{0, 1.0f, 0}};
    ArrowController* arrow = Guide({0, -3, 0}, 90);
    arrow->UpdateArrow(false);
    // Dot i is 0.2 + 0.2 i above the launcher; dot 18 (y = 0.8) is the first in the box.
    std::vector<int> odd;
    // Gives 1, 3, ... 17. Dot 17 is at y = 0.6, which is 0.4 below the bubble and still outside
    // its box.
    for (int i = 1; i < 18; i += 2) odd.push_back(i);
    EXPECT_EQ(Shown(arrow->ArrowParts), odd);
    EXPECT_EQ(arrow->wallReached(), 0);
    EXPECT_FALSE(arrow->extender->activeSelf());
    EXPECT_EQ(board->questions, 19) << "every dot up to the contact is asked about, none after";
}

TEST_F(AimGuide, TheBounceLineStartsOnTheWallWhereTheMainLineCrossedIt) {
    ArrowController* arrow = Guide({-1.0f, 0, 0}, 180);
    arrow->UpdateArrow(false);
    // Dot 3 is at x -1.8, inside; dot 4 at -2.0 is the first past the corridor.
    EXPECT_EQ(Shown(arrow->ArrowParts), (std::vector<int>{1, 3}));
    EXPECT_EQ(arrow->wallReached(), -1);
    ASSERT_TRUE(arrow->extender->activeSelf());
    Vector3 start = arrow->extender->transform().position();
    EXPECT_FLOAT_EQ(start.x, Edge(-1));
    // The start takes its x from the wall and its height from dot 4, the first dot outside, rather
    // than from dot 3, the last one shown.
    EXPECT_NEAR(start.y, arrow->ArrowParts[4]->transform().position().y, 1e-6);
}

// A bounce turns an angle a into 180 - a, so 60 degrees up to the right comes back as 120 degrees
// up to the left.
TEST_F(AimGuide, TheBounceLineMirrorsTheAimAboutTheVertical) {
    ArrowController* arrow = Guide({1.2f, 0, 0}, 60);
    arrow->UpdateArrow(false);
    EXPECT_EQ(arrow->wallReached(), 1);
    EXPECT_FLOAT_EQ(arrow->extender->transform().position().x, Edge(1));
    EXPECT_NEAR(arrow->extender->transform().eulerAngles().z, 120.f, 1e-3);
}

// Below the limit level two bounce dots are made and the power-up adds nothing. From that level on
// 20 are made, of which the plain guide shows the even ones up to 4 and the power-up the even ones
// up to 18.
TEST_F(AimGuide, TheBounceLineIsShortBelowTheLimitLevelAndLongWithThePowerUp) {
    struct Case {
        const char* name;
        int level, limitLevel;
        bool powerUp;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"below the limit level", 4, 5, false, {0}},
        {"below the limit level with the power-up", 4, 5, true, {0}},
        {"at the limit level", 5, 5, false, {0, 2, 4}},
        {"with the power-up", 1, 1, true, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Guide replaces the session on the shared controller and builds a new arrow, so no dot
        // state carries over from one case to the next.
        ArrowController* arrow = Guide({-1.0f, 0, 0}, 180, c.level, c.limitLevel);
        EXPECT_EQ(arrow->lengthExtend, c.level < c.limitLevel ? 2 : 20);
        arrow->UpdateArrow(c.powerUp);
        EXPECT_EQ(Shown(arrow->extenderParts), c.shown);
    }
}

TEST_F(AimGuide, TheBounceLineEndsAtTheFirstDotThatTouchesTheCluster) {
    ArrowController* arrow = Guide({-1.0f, 0, 0}, 180, 1, 1);
    // Bounce dot 8 is at Edge + 1.6; the bubble sits just past it, out of dot 7's reach.
    board->bubbles = {{Edge(-1) + 1.6f + 0.15f, 0, 0}};
    arrow->UpdateArrow(true);
    EXPECT_EQ(Shown(arrow->extenderParts), (std::vector<int>{0, 2, 4, 6}));
}

TEST_F(AimGuide, DotsTakeTheLoadedKindsColourOnlyForColoursBombAndWild) {
    ArrowController* arrow = Guide({0, -3, 0}, 90);
    arrow->UpdateDotColor(3);
    EXPECT_EQ(arrow->ArrowParts[0]->sprite.name, "c3");
    EXPECT_EQ(arrow->extenderParts[1]->sprite.name, "c3");
    // Dot 0 is given a foreign sprite as a marker. A repeated call that repainted the dots would
    // wipe it out.
    arrow->ArrowParts[0]->sprite = Sprite::Named("other");
    arrow->UpdateDotColor(3);
    EXPECT_EQ(arrow->ArrowParts[0]->sprite.name, "other") << "the same kind again costs nothing";
    arrow->UpdateDotColor(13);
    // Kind 13 has no dot colour, so the last one stays. Dot 1 is read from here on because dot 0
    // still carries the marker.
    EXPECT_EQ(arrow->ArrowParts[1]->sprite.name, "c3");
    EXPECT_EQ(arrow->shownColorId(), 3);
    arrow->UpdateDotColor(26);
    EXPECT_EQ(arrow->ArrowParts[1]->sprite.name, "c6");
    arrow->UpdateDotColor(27);
    EXPECT_EQ(arrow->ArrowParts[1]->sprite.name, "c7");
    arrow->UpdateDotColor(6);
    EXPECT_EQ(arrow->ArrowParts[1]->sprite.name, "c0") << "colour 6 wraps to the first sprite";
}
