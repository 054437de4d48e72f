// The game scene starts its own music a second after it opens.
#include "GameSceneTestSupport.h"
#include "platform/AudioOutput.h"

namespace {

TEST_F(GameScene, TheGameMusicStartsASecondIntoTheScene) {
    auto recorder = std::make_unique<RecordingAudioOutput>();
    RecordingAudioOutput* output = recorder.get();
    AudioOutput::Set(std::move(recorder));
    StartLevel(1);
    Frames(50);
    EXPECT_TRUE(output->plays("gameMusic").empty());
    Frames(30);
    auto plays = output->plays("gameMusic");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    World::Get().Reset();
    AudioOutput::Set(nullptr);
}

}  // namespace
