// The endless game's danger line: resting while the cluster is clear of it, flashing with a
// blinking warning and an alarm while the board's danger timer runs.
#include "scenes/DangerWarning.h"

#include <algorithm>
#include <vector>

#include "GameSceneTestSupport.h"
#include "board/BubbleBoardEndless.h"
#include "core/GameplaySound.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "scenes/GameLink.h"

TEST_F(GameScene, TheDangerLineFlashesAndSoundsWhileTheBoardIsInDanger) {
    GameLink::NextGame().mode = GlobalData::ENDLESS_MODE;
    StartLevel(1);
    std::vector<int> sounds;
    GameplaySound::SetPlayer([&sounds](int id) { sounds.push_back(id); });
    ASSERT_TRUE(
        RunUntil([&] { return game() && game()->_bubbleBoard && game()->_bubbleBoard->isDoneLoading(); }));
    auto* endless = dynamic_cast<BubbleBoardEndless*>(game()->_bubbleBoard.get());
    ASSERT_NE(endless, nullptr);
    GameObject* split = game()->view.SplitBar.get();
    ASSERT_TRUE(split && split->activeSelf()) << "the line shows in endless mode";
    EXPECT_FLOAT_EQ(split->transform().position().y, BubbleBoardEndless::BottomLimit);
    auto* warning = split->GetComponent<DangerWarning>();
    ASSERT_NE(warning, nullptr);
    GameObject* label = warning->label->gameObject();

    Frames(5);
    EXPECT_FALSE(label->activeSelf());
    const float resting = warning->line->color.a;
    auto alarms = [&sounds] {
        return std::count(sounds.begin(), sounds.end(), int(GameplaySound::sfxFailed2));
    };
    EXPECT_EQ(alarms(), 0);

    // The board's own danger step keeps setting the flag; hold it while the game is played.
    game()->gameStarted = true;
    float brightest = 0, dimmest = 1;
    for (int frame = 0; frame < 45; ++frame) {  // three quarters of a second
        endless->onWarning = true;
        endless->moveBackTime = 0;
        Frame();
        brightest = std::max(brightest, warning->line->color.a);
        dimmest = std::min(dimmest, warning->line->color.a);
        EXPECT_TRUE(label->activeSelf());
    }
    EXPECT_GT(brightest, resting + 0.3f) << "the line flashes";
    EXPECT_LT(dimmest, resting + 0.05f);
    EXPECT_EQ(alarms(), 2) << "at once and half a second later";

    endless->onWarning = false;
    endless->moveBackTime = 1;  // rising, out of danger
    Frame();
    EXPECT_FALSE(label->activeSelf());
    EXPECT_FLOAT_EQ(warning->line->color.a, resting);
}

// The warning must read over any board: a bright face that never fades, a solid dark ring
// round it, and a pulse in size and brightness.
TEST_F(GameScene, TheDangerWarningIsBrightWithASolidDarkRingAndPulses) {
    GameLink::NextGame().mode = GlobalData::ENDLESS_MODE;
    StartLevel(1);
    ASSERT_TRUE(
        RunUntil([&] { return game() && game()->_bubbleBoard && game()->_bubbleBoard->isDoneLoading(); }));
    auto* endless = dynamic_cast<BubbleBoardEndless*>(game()->_bubbleBoard.get());
    ASSERT_NE(endless, nullptr);
    auto* warning = game()->view.SplitBar->GetComponent<DangerWarning>();
    game()->gameStarted = true;
    auto luminance = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    ASSERT_GE(warning->outline.size(), 8u) << "a ring all round, diagonals too";
    float smallest = 10, largest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        endless->onWarning = true;
        endless->moveBackTime = 0;
        Frame();
        const Color face = warning->label->color;
        EXPECT_EQ(face.a, 1.f) << "never faded into the bubbles";
        EXPECT_GT(luminance(face), 0.7f) << "bright, unlike the red of the bubbles";
        for (const Ref<TextMesh>& copy : warning->outline) {
            EXPECT_EQ(copy->color.a, 1.f);
            EXPECT_LT(luminance(copy->color), 0.05f);
        }
        const float size = warning->label->transform().localScale().x;
        smallest = std::min(smallest, size);
        largest = std::max(largest, size);
    }
    EXPECT_GT(largest, smallest * 1.15f) << "it pulses";
}
