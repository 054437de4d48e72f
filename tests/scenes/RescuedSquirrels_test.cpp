// A freed bird leaves a rescued squirrel that glides to the ground, and its face flies to the
// counter in the HUD.
#include <algorithm>

#include "GameSceneTestSupport.h"
#include "gameplay/LittleSquirrelController.h"
#include "gameplay/SquirrelCounterController.h"
#include "gameplay/SquirrelTemplates.h"
#include "platform/TextMesh.h"
#include "scenes/GameLink.h"

namespace {

int FiguresInScene() {
    int n = 0;
    for (const auto& o : World::Get().objects())
        if (o && !o->isDestroying() && o->GetComponent<LittleSquirrelController>()) ++n;
    return n;
}

}  // namespace

TEST_F(GameScene, AFreedDragonDropsASquirrelAndItsFaceIsCounted) {
    // A dragon is freed by popping it, or by letting it fall (as the last dragon of a level,
    // which drops the whole board, always is).
    for (bool popped : {true, false}) {
        SCOPED_TRACE(popped ? "popped" : "dropped");
        World::Get().Reset();
        InstallLevel(9, {"130,130,130,130,230,130,130,130,130", "10,20,10,20,10,20,10,20,10"});
        StartLevel(9);
        ASSERT_TRUE(RunUntil(ReadyToShoot));
        SquirrelCounterController* counter = SquirrelCounterController::instance;
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->rescued(), 0);
        Bubble* dragon = board()->GetBubbleAtGrid(5, 0, false);
        ASSERT_NE(dragon, nullptr);
        ASSERT_EQ(dragon->ID, 23);
        EXPECT_EQ(FiguresInScene(), 0);
        if (popped)
            game()->AddBubbleToKillList(dragon);
        else
            board()->DropEveryThing();
        ASSERT_TRUE(RunUntil([] { return FiguresInScene() == 1; }, 180))
            << "the bird's release drops a squirrel";
        ASSERT_TRUE(RunUntil([counter] { return counter->rescued() == 1; }, 90))
            << "its face reaches the counter";
        EXPECT_EQ(counter->countText->text, "1");
        ASSERT_TRUE(RunUntil([] { return game()->view.noSquirrelFlying; }, 240));
        EXPECT_EQ(FiguresInScene(), 1) << "one squirrel per freed dragon";
        EXPECT_TRUE(game()->view.rescuedSquirrels.empty()) << "puzzle figures are not lined up";
    }
}

TEST_F(GameScene, AnEndlessGameStartsItsLineOfSquirrelsAfresh) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        World::Get().Reset();
        GameLink::NextGame().mode = GlobalData::ENDLESS_MODE;
        StartLevel(1);
        Frames(3);
        EXPECT_TRUE(game()->view.rescuedSquirrels.empty());
        Instantiate(SquirrelTemplates::Figure(), {0, 2, 0});
        Frames(1);
        EXPECT_EQ(game()->view.rescuedSquirrels.size(), 1u) << "a rescued squirrel lines up in its game";
    }
}
