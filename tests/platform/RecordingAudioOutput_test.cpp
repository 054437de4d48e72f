#include <gtest/gtest.h>

#include "platform/AudioClip.h"
#include "platform/AudioOutput.h"

namespace {

// A headless run plays sounds for as long as it lasts; the recorder keeps a bounded window.
TEST(RecordingAudioOutput, ALongRunKeepsTheRecentRequestsOnly) {
    RecordingAudioOutput recorder;
    AudioClipPtr clip = AudioClip::FromSamples("pop", 1, std::vector<float>(16, 0.f));
    const size_t total = 5 * RecordingAudioOutput::KEPT_EVENTS + 3;
    for (size_t i = 0; i < total; ++i) {
        // Every scene makes new sources, so the ids keep growing too.
        AudioPlayRequest request;
        request.sourceId = i;
        request.sourceName = "source " + std::to_string(i);
        request.clip = clip;
        recorder.Play(request);
        ASSERT_LE(recorder.events().size(), 2 * RecordingAudioOutput::KEPT_EVENTS);
    }
    recorder.Stop(total - 1);
    EXPECT_GE(recorder.events().size(), RecordingAudioOutput::KEPT_EVENTS);
    EXPECT_EQ(recorder.events().size() + recorder.forgotten(), total + 1);
    EXPECT_EQ(recorder.events().back().kind, RecordingAudioOutput::Kind::Stop);
    EXPECT_EQ(recorder.events().back().sourceName, "source " + std::to_string(total - 1));
    EXPECT_EQ(recorder.events().front().sourceId, recorder.forgotten());
}

}  // namespace
