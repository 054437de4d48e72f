/*
 * Checks that a clip made by RenderOnFirstUse knows its length at once but runs its render
 * function on first demand, and just once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/AudioClip.h"

namespace {

TEST(AudioClipFirstUse, RendersOnlyWhenTheSamplesAreFirstWanted) {
    std::atomic<int> renders{0};
    auto clip = AudioClip::RenderOnFirstUse("song", 2, 100, [&renders] {
        ++renders;
        return std::vector<float>(200, 0.25f);
    });
    EXPECT_NEAR(clip->length(), 100.0f / 44100.0f, 1e-7);  // known before any rendering
    // Gives a worker started too early the time to show up in the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(renders.load(), 0);
    while (!clip->isReady()) std::this_thread::yield();  // the first question starts the worker
    ASSERT_EQ(clip->samples().size(), 200u);
    EXPECT_FLOAT_EQ(clip->samples()[199], 0.25f);
    EXPECT_EQ(renders.load(), 1);
}

}  // namespace
