/*
 * Builds single bubbles from the board's template and checks how a colour id and a special code
 * turn into a look, how that look is given up on a rebuild, how a pop thaws linked neighbours, and
 * what a reset keeps. The look is a small tree: a display object under the bubble, with ice or
 * thunder overlays under the display object. There is no board here, so tests link bubbles by hand
 * and call the bubble's methods directly. A pooled look goes back at once, while destroyed objects
 * are looked for only after a frame has run.
 */
#include "board/Bubble.h"

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "platform/ObjectPool.h"
#include "platform/Prefab.h"

namespace {

// Google Test makes a new fixture object for each test, so world is constructed before the body
// runs and destroyed after it. Bubble pointers belong to that one test.
class BubbleTest : public ::testing::Test {
  protected:
    // The look is already built on return, so anything that affects it, such as the catalog's
    // rotation, must be set before this call. The bubble starts with no neighbours.
    Bubble* MakeBubble(int id, int special, Vector3 at = {1, 2, 0}) {
        GameObject* object = Instantiate(BubbleTemplates::BubbleObject(), at);
        Bubble* bubble = object->GetComponent<Bubble>();
        bubble->SetBubbleColor(id, special, false);
        return bubble;
    }
    // Stores the link on both sides, because DisconnectBubble is tested from both: the popped
    // bubble's list names the neighbours to thaw, and the neighbours' lists are where it must
    // vanish. Duplicates are not checked, so linking a pair twice would spoil the size checks.
    static void Link(Bubble* a, Bubble* b) {
        a->linkedBubbles.push_back(b);
        b->linkedBubbles.push_back(a);
    }
    static ObjectPool* Pool() { return &ObjectPool::Get("EffectsPool"); }

    BoardWorld world;
};

// Codes 1 and 2 mean that many ice layers, 3 a thunder mark, and 4 a thunder mark under one ice
// layer. AccessoryPart holds just the front overlay, so for code 4 it names the ice although the
// display object has two children.
TEST_F(BubbleTest, SpecialCodesSetStateAndOverlays) {
    struct Case {
        int special;
        int frosted;
        bool thunder;
        std::string accessory;
        int overlays;
    };
    const Case cases[] = {
        {0, 0, false, "(none)", 0},     {1, 1, false, "IceOneLayer", 1}, {2, 2, false, "IceTwoLayers", 1},
        {3, 0, true, "ThunderMark", 1}, {4, 1, true, "IceOneLayer", 2},
    };
    for (const Case& c : cases) {
        Bubble* bubble = MakeBubble(3, c.special);
        EXPECT_EQ(bubble->ID, 3);
        EXPECT_EQ(bubble->special, c.special);
        EXPECT_EQ(bubble->FrostedState, c.frosted) << c.special;
        EXPECT_EQ(bubble->isThundered, c.thunder) << c.special;
        EXPECT_EQ(NameOf(bubble->AccessoryPart), c.accessory) << c.special;
        // Stops the test on an empty look, since the next line dereferences it.
        ASSERT_TRUE(bubble->ShowingPart);
        Transform& shown = bubble->ShowingPart->transform();
        EXPECT_EQ(shown.parent(), &bubble->transform());
        EXPECT_EQ(shown.localScale(), Vector3::one());
        EXPECT_EQ(shown.childCount(), c.overlays) << c.special;
        if (bubble->AccessoryPart) {
            EXPECT_EQ(bubble->AccessoryPart->transform().parent(), &shown);
            EXPECT_EQ(bubble->AccessoryPart->transform().localScale(), Vector3::one());
            // Thunder under ice: the ice sits in front of the thunder mark.
            float dz = c.special == 4 ? -0.2f : -0.1f;
            // Compares world z. With the bubble at z 0, a lone overlay sits at -0.1 and the ice
            // over a thunder mark at -0.2.
            EXPECT_NEAR(bubble->AccessoryPart->transform().position().z,
                        bubble->transform().position().z + dz, 1e-5);
        }
    }
    // The thunder mark stays under the display object below the ice.
    Bubble* both = MakeBubble(2, 4);
    // Child order matters: the mark is added first, at index 0, and the ice follows at index 1.
    EXPECT_EQ(both->ShowingPart->transform().GetChild(0)->gameObject()->name, "ThunderMark");
}

TEST_F(BubbleTest, ColourLooksComeFromThePoolAndGoBackWhenRebuilt) {
    Bubble* bubble = MakeBubble(1, 2);
    // These handles turn empty when their object goes back to the pool or is destroyed, which is
    // how the test sees the old look leave.
    Ref<GameObject> colourLook = bubble->ShowingPart;
    Ref<GameObject> ice = bubble->AccessoryPart;
    EXPECT_TRUE(Pool()->IsSpawned(colourLook.get()));
    GameObject* pooledLook = colourLook.get();  // a pooled object outlives its lives

    bubble->SetBubbleColor(14, 0, false);  // a locker's look is made for the bubble
    EXPECT_EQ(NameOf(bubble->ShowingPart), "Locker14");
    EXPECT_FALSE(Pool()->IsSpawned(bubble->ShowingPart.get()));
    EXPECT_FALSE(colourLook);  // back in the pool: a handle from its last life reads empty
    // The handle is empty by now, so the raw pointer is what can still ask the pool about the
    // object.
    EXPECT_FALSE(Pool()->IsSpawned(pooledLook));
    EXPECT_NE(pooledLook->transform().parent(), &bubble->transform());
    EXPECT_EQ(bubble->FrostedState, 2);  // a rebuild never clears the ice count
    Ref<GameObject> lockerLook = bubble->ShowingPart;

    bubble->SetBubbleColor(5, 0, false);
    // The locker look and the ice are destroyed, not pooled, so a frame must pass before their
    // handles are checked.
    BoardWorld::Frame();
    EXPECT_FALSE(ice);         // the overlay went with the pooled look
    EXPECT_FALSE(lockerLook);  // the locker look was destroyed
    EXPECT_EQ(NameOf(bubble->ShowingPart), "ColourBubble5");
}

TEST_F(BubbleTest, DisplayFollowsTheColourRotation) {
    // Must come before MakeBubble, which builds the look with the current rotation.
    world.catalog->colorWarp = 4;
    Bubble* bubble = MakeBubble(3, 0);
    // Template names count from 1 and indexes from 0, so index 1 is ColourBubble2. Under the
    // catalog's own rotation the other tests see colour 5 as ColourBubble5.
    EXPECT_EQ(NameOf(bubble->ShowingPart), "ColourBubble2");  // template index (3 + 4) % 6 = 1
}

// Each pop beside the ice takes one layer and passes on the popped colour: colour 3 with two
// layers becomes 5 with one, then 2 with none.
TEST_F(BubbleTest, DoubleIceThawsIntoTheColoursOfItsPoppedNeighbours) {
    Bubble* frozen = MakeBubble(3, 2);
    Bubble* five = MakeBubble(5, 0);
    Bubble* two = MakeBubble(2, 0);
    Link(frozen, five);
    Link(frozen, two);

    five->DisconnectBubble(true);
    EXPECT_EQ(frozen->ID, 5);
    EXPECT_EQ(frozen->FrostedState, 1);
    EXPECT_EQ(NameOf(frozen->ShowingPart), "ColourBubble5");
    EXPECT_EQ(NameOf(frozen->AccessoryPart), "IceOneLayer");
    EXPECT_EQ(frozen->AccessoryPart->transform().parent(), &frozen->ShowingPart->transform());
    EXPECT_EQ(BoardWorld::CountActive("IceBreak"), 1);
    ASSERT_EQ(frozen->linkedBubbles.size(), 1u);  // the popped bubble left its neighbours' lists
    EXPECT_EQ(frozen->linkedBubbles[0], two);
    EXPECT_EQ(five->linkedBubbles.size(), 1u);  // and kept its own
    // The links of five never included two, so two still has its link to the frozen bubble.
    ASSERT_EQ(two->linkedBubbles.size(), 1u);

    two->DisconnectBubble(true);
    EXPECT_EQ(frozen->ID, 2);
    EXPECT_EQ(frozen->FrostedState, 0);
    EXPECT_EQ(NameOf(frozen->ShowingPart), "ColourBubble2");
    // No frame has run between the two thaws, so both effects are still active.
    EXPECT_EQ(BoardWorld::CountActive("IceBreak"), 2);
    BoardWorld::Frame();
    EXPECT_FALSE(frozen->AccessoryPart);
    EXPECT_EQ(frozen->ShowingPart->transform().childCount(), 0);

    // The ice-break effects go back to the pool after a second.
    for (int i = 0; i < 70; ++i) BoardWorld::Frame();
    EXPECT_EQ(BoardWorld::CountActive("IceBreak"), 0);
}

// Popping colour 1 would recolour plain ice, but a thunder bubble keeps its 4. AccessoryPart then
// reads empty although the mark is still shown, so isThundered is the state to ask, not the
// overlay handle.
TEST_F(BubbleTest, ThunderUnderIceKeepsItsColourAndItsMark) {
    Bubble* thunder = MakeBubble(4, 4);
    Bubble* neighbour = MakeBubble(1, 0);
    Link(thunder, neighbour);
    neighbour->DisconnectBubble(true);
    EXPECT_EQ(thunder->ID, 4);
    EXPECT_EQ(thunder->FrostedState, 0);
    EXPECT_TRUE(thunder->isThundered);
    BoardWorld::Frame();
    EXPECT_FALSE(thunder->AccessoryPart);
    ASSERT_EQ(thunder->ShowingPart->transform().childCount(), 1);
    EXPECT_EQ(thunder->ShowingPart->transform().GetChild(0)->gameObject()->name, "ThunderMark");
}

TEST_F(BubbleTest, OnlyAPoppedNonTransparentBubbleThawsItsNeighbours) {
    struct Case {
        int poppedId;
        bool killed;
        int frostedAfter;
    };
    // Both conditions are needed: the disconnect must be a kill, and the bubble must not be kind
    // 19 or 20. Kind 13 passes both and takes a layer, from 2 to 1, but has no colour to give.
    const Case cases[] = {{19, true, 2}, {20, true, 2}, {1, false, 2}, {13, true, 1}, {1, true, 1}};
    for (const Case& c : cases) {
        Bubble* frozen = MakeBubble(6, 2);
        Bubble* popped = MakeBubble(c.poppedId, 0);
        Link(frozen, popped);
        popped->DisconnectBubble(c.killed);
        // The link goes in every case, whether or not the neighbour thaws.
        EXPECT_TRUE(frozen->linkedBubbles.empty());
        EXPECT_EQ(popped->linkedBubbles.size(), 1u);
        EXPECT_EQ(frozen->FrostedState, c.frostedAfter) << c.poppedId << " killed " << c.killed;
        // A thaw by something that is not a colour keeps the bubble's colour.
        EXPECT_EQ(frozen->ID, c.poppedId == 1 && c.killed ? 1 : 6) << c.poppedId;
    }
}

// The three bubbles form a triangle, so a and b must lose the centre yet keep each other.
TEST_F(BubbleTest, DisconnectRemovesTheBubbleFromEveryNeighbour) {
    Bubble* centre = MakeBubble(1, 0);
    Bubble* a = MakeBubble(2, 0);
    Bubble* b = MakeBubble(3, 0);
    Link(centre, a);
    Link(centre, b);
    Link(a, b);
    centre->DisconnectBubble(false);
    EXPECT_EQ(a->linkedBubbles.size(), 1u);
    EXPECT_EQ(a->linkedBubbles[0], b);
    EXPECT_EQ(b->linkedBubbles.size(), 1u);
    EXPECT_EQ(centre->linkedBubbles.size(), 2u);
}

// Code 3 is thunder without ice. Defrost(5) must leave at once: no recolouring to 5, no rebuilt
// look and no ice effect.
TEST_F(BubbleTest, DefrostOnABubbleWithoutIceChangesNothing) {
    Bubble* bubble = MakeBubble(2, 3);
    Ref<GameObject> look = bubble->ShowingPart;
    Ref<GameObject> mark = bubble->AccessoryPart;
    bubble->Defrost(5);
    EXPECT_EQ(bubble->ID, 2);
    EXPECT_EQ(bubble->ShowingPart, look);
    EXPECT_EQ(bubble->AccessoryPart, mark);
    EXPECT_EQ(BoardWorld::CountActive("IceBreak"), 0);
}

TEST_F(BubbleTest, ResetKeepsVelocityAndMotionCallback) {
    Bubble* bubble = MakeBubble(21, 1);
    Bubble* other = MakeBubble(1, 0);
    Link(bubble, other);
    bubble->_positionX = 4;
    bubble->_positionY = -2;
    bubble->velocity = {0.1f, 0.2f};
    bubble->isThundered = true;
    bubble->markedToKill = true;
    bubble->dieDelayCount = 3;
    bubble->rootDelay = other;
    bubble->touchedBubble = other;
    bubble->counterID = 9;
    int calls = 0;
    // Returns the running call count, so the 1 expected at the end shows that this callback
    // survived and that the reset did not call it.
    bubble->MotionDelegate([&](Vector3, Bubble*) { return ++calls; });
    bubble->ResetBubbleProperties();
    // Column -1 is the sign of a bubble without a cell. Row -1 alone is not, since it is a real
    // row on boards that grow downwards.
    EXPECT_EQ(bubble->_positionX, -1);
    EXPECT_EQ(bubble->_positionY, -1);
    EXPECT_TRUE(bubble->linkedBubbles.empty());
    EXPECT_EQ(bubble->ID, 0);
    EXPECT_EQ(bubble->special, 0);
    EXPECT_EQ(bubble->counterID, 0);
    EXPECT_EQ(bubble->FrostedState, 0);
    EXPECT_FALSE(bubble->isThundered || bubble->markedToKill || bubble->isMoving || bubble->animStarted);
    EXPECT_FALSE(bubble->ShowingPart || bubble->AccessoryPart || bubble->rootDelay || bubble->touchedBubble);
    EXPECT_EQ(bubble->dieDelayCount, 0);
    EXPECT_EQ(bubble->velocity, (Vector2{0.1f, 0.2f}));
    ASSERT_TRUE(bubble->motionDelegate);
    EXPECT_EQ(bubble->motionDelegate({}, bubble), 1);
}

TEST_F(BubbleTest, DragonLookHoldsItsBirdAsSecondChild) {
    Bubble* dragon = MakeBubble(23, 0);
    ASSERT_TRUE(dragon->ShowingPart);
    EXPECT_FALSE(Pool()->IsSpawned(dragon->ShowingPart.get()));
    ASSERT_EQ(dragon->ShowingPart->transform().childCount(), 2);
    // The bird is found by index, so another child added before it would break this lookup.
    EXPECT_EQ(dragon->ShowingPart->transform().GetChild(1)->gameObject()->name, "Bird");
}

// With no display object there is nothing to hang the ice on, yet the ice count is still set from
// the code.
TEST_F(BubbleTest, KindsWithoutATemplateShowNothing) {
    Bubble* bubble = MakeBubble(17, 1);
    EXPECT_FALSE(bubble->ShowingPart);
    EXPECT_FALSE(bubble->AccessoryPart);
    EXPECT_EQ(bubble->FrostedState, 1);
}

}  // namespace
