// The opening of a level as the player sees it: the launcher comes into view once, as the camera
// scrolls down to the field, and the HUD shows its counters from the first frame.
#include <string>

#include "GameSceneTestSupport.h"
#include "platform/RenderList.h"
#include "platform/Text.h"

namespace {
bool Drawn(const std::string& sprite) {
    RenderList list;
    list.Build();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].sprite == sprite) return true;
    return false;
}
}  // namespace

TEST_F(GameScene, TheLauncherAppearsOnceDuringTheOpeningAndNeverVanishes) {
    for (int level : {1, 71}) {
        SCOPED_TRACE("level " + std::to_string(level));
        World::Get().Reset();
        StartLevel(level);
        bool seen = false;
        int frame = 0;
        for (; frame < 1200 && !(game() && game()->gameStarted); ++frame) {
            Frame();
            if (frame == 0) {
                EXPECT_NE(game()->view.txtScore->text, "") << "the score shows from the first frame";
            }
            bool drawn = Drawn("launcher_slot");
            if (seen) {
                ASSERT_TRUE(drawn) << "the launcher vanished on frame " << frame + 1;
            }
            seen = seen || drawn;
        }
        EXPECT_TRUE(seen);
        EXPECT_TRUE(Drawn("launcher_slot"));
    }
}
