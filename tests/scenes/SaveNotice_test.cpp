#include "platform/SaveNotice.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>

#include "data/PlayerPrefs.h"
#include "platform/Files.h"
#include "platform/World.h"
#include "scenes/SaveNoticeDisplay.h"

namespace {

using Utilities::PlayerPrefs;

// A full or read-only data folder was only a log line: the player played on, believing the
// progress kept. The first failed save shows one notice, for a few seconds, once per run.
TEST(SaveNoticeTest, AFailedSaveShowsThePlayerOneNoticeOnce) {
    char pattern[] = "/tmp/bp-notice-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    Files::SetPersistentDataPath(pattern);
    PlayerPrefs::ResetForTests();
    SaveNotice::ResetForTests();
    World::Get().Reset();
    SaveNoticeDisplay* display = SaveNoticeDisplay::AddOverlay();
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(1.0f / 60);
    };
    frames(2);
    EXPECT_FALSE(display->showing());

    Files::SetWriteErrorForTests(ENOSPC);
    PlayerPrefs::SetInt("Coin", 5);
    PlayerPrefs::Flush();
    frames(1);
    EXPECT_TRUE(display->showing());
    EXPECT_EQ(display->shownText(), "Progress cannot be saved: No space left\non device");
    frames(int(SaveNoticeDisplay::SHOWN_SECONDS * 60) + 2);
    EXPECT_FALSE(display->showing()) << "it goes after a few seconds";

    // Every later save fails too: the player is not told again and again.
    Files::SetWriteErrorForTests(std::nullopt);
    PlayerPrefs::Flush();
    Files::SetWriteErrorForTests(EROFS);
    PlayerPrefs::SetInt("Coin", 6);
    PlayerPrefs::Flush();
    frames(1);
    EXPECT_FALSE(display->showing());

    Files::SetWriteErrorForTests(std::nullopt);
    World::Get().Reset();
    PlayerPrefs::ResetForTests();
    SaveNotice::ResetForTests();
    Files::SetPersistentDataPath("");
    std::filesystem::remove_all(pattern);
}

}  // namespace
