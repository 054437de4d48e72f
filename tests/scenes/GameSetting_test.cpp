/*
 * Checks that a volume set through GameSetting reaches the audio output as a master volume event
 * within the next world frame, for a middle value, full volume and silence.
 */
#include "scenes/GameSetting.h"

#include <gtest/gtest.h>

#include "platform/AudioListener.h"
#include "platform/AudioOutput.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace {

TEST(GameSettingTest, SetVolumeSetsTheMasterVolumeThatReachesTheOutput) {
    World::Get().Reset();
    RecordingAudioOutput* output = InstallRecordingAudioOutput();
    GameObject::Create("Speaker")->AddComponent<AudioSource>();  // the audio system runs with a source
    for (float volume : {0.25f, 1.0f, 0.0f}) {
        // Drops the events of the previous round, so a match can only come from the frame run for
        // this volume.
        output->clear();
        GameSetting::SetVolume(volume);
        World::Get().Frame(1.0f / 60);
        bool passed = false;
        for (const auto& e : output->events())
            if (e.kind == RecordingAudioOutput::Kind::MasterVolume && e.volume == volume) passed = true;
        EXPECT_TRUE(passed) << volume;
    }
    GameSetting::SetVolume(1);  // as the next test expects it
    AudioOutput::Set(nullptr);
    World::Get().Reset();
}

}  // namespace
