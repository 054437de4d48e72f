/*
 * Checks where settings, renderer memory and progress land on disk, using real files under a
 * temporary home. A test lays out files first and then reads through PlatformPrefs or
 * PlatformCache, which have to find them by the environment or by a chosen data folder. The
 * environment and the loaded settings belong to the whole process, so the fixture resets both
 * around each test.
 */
#include "platform/UserFolders.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Device.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

// A home of its own with the XDG variables pointing into it, and the default data folder.
class UserFoldersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/bp-xdg-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // Has to come before the setenv calls below, which replace the user's values. A variable
        // that isn't set gets no entry.
        for (const char* name :
             {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "BUBBLEPAWS_DATA_DIR"})
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
        setenv("HOME", root_.c_str(), 1);
        setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (root_ + "/cache").c_str(), 1);
        unsetenv("BUBBLEPAWS_DATA_DIR");
        Files::SetPersistentDataPath("");
        PlatformPrefs::ResetForTests();
    }
    void TearDown() override {
        PlatformPrefs::ResetForTests();
        // All five are cleared first, because saved_ knows nothing of a variable that was unset;
        // the loop below then brings back just those that had a value.
        for (const char* name :
             {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "BUBBLEPAWS_DATA_DIR"})
            unsetenv(name);
        for (auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
        fs::remove_all(root_);
    }
    static void Write(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(Files::WriteAllTextAtomic(path, text));
    }
    std::string root_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(UserFoldersTest, SettingsAndCacheFollowTheXdgVariablesAndTheirFallbacks) {
    EXPECT_EQ(PlatformPrefs::FilePath(), root_ + "/config/bubblepaws/platform-settings.txt");
    EXPECT_EQ(PlatformCache::FilePath(), root_ + "/cache/bubblepaws/renderer-probe.txt");
    // Unset or relative (invalid by the rules): the home's .config, .cache and .local/share.
    unsetenv("XDG_CONFIG_HOME");
    setenv("XDG_CACHE_HOME", "relative/cache", 1);
    unsetenv("XDG_DATA_HOME");
    // Asked after the variables changed, so a folder remembered from the checks above would fail
    // here.
    EXPECT_EQ(UserFolders::ConfigPath(), root_ + "/.config/bubblepaws");
    EXPECT_EQ(UserFolders::CachePath(), root_ + "/.cache/bubblepaws");
}

TEST_F(UserFoldersTest, AnOldDataFolderKeepsEverythingWhenItsSettingsMoveOnTheFirstStart) {
    // What an older version left: the progress, and the settings with the renderer memory.
    const std::string data = root_ + "/data/bubblepaws";
    const std::string progress = "Coin : 120 : System.Int32\nUnlockedLevel : 7 : System.Int32\n";
    Write(data + "/PlayerPrefs.txt", progress);
    // The backslashes that reach the file are its escapes: ODD\=KEY=a\nb has the key ODD=KEY,
    // ended by the first bare equals sign, and the value a, a line break, b.
    Write(data + "/platform-settings.txt",
          "MUSIC_STATE=off\nRENDERER_NO_GPU x11 \\:0=7\nSOUND_STATE=on\nODD\\=KEY=a\\nb\n");

    // No call starts the move; reading is enough, so the old files have to be written before this
    // line.
    EXPECT_EQ(PlatformPrefs::GetString("MUSIC_STATE"), "off");
    EXPECT_EQ(PlatformPrefs::GetString("SOUND_STATE"), "on");
    EXPECT_EQ(PlatformPrefs::GetString("ODD=KEY"), "a\nb");
    EXPECT_EQ(PlatformCache::GetString("RENDERER_NO_GPU x11 :0"), "7");
    EXPECT_FALSE(PlatformPrefs::HasKey("RENDERER_NO_GPU x11 :0")) << "the memory went to the cache";
    EXPECT_EQ(Files::ReadAllText(data + "/PlayerPrefs.txt"), progress) << "progress stays where it is";
    EXPECT_FALSE(Files::Exists(data + "/platform-settings.txt")) << "moved, not copied";
    EXPECT_TRUE(Files::Exists(root_ + "/config/bubblepaws/platform-settings.txt"));
    EXPECT_TRUE(Files::Exists(root_ + "/cache/bubblepaws/renderer-probe.txt"));

    // Once only: a settings file that an older version writes again later is left alone.
    PlatformPrefs::SetString("MUSIC_STATE", "on");
    ASSERT_TRUE(PlatformPrefs::Save());
    Write(data + "/platform-settings.txt", "MUSIC_STATE=off\n");
    PlatformPrefs::ResetForTests();
    // Were the old file taken over a second time, this would read off.
    EXPECT_EQ(PlatformPrefs::GetString("MUSIC_STATE"), "on");
    EXPECT_TRUE(Files::Exists(data + "/platform-settings.txt"));
}

TEST_F(UserFoldersTest, AFolderChosenByHandKeepsItsSettingsAndCacheItself) {
    const std::string chosen = root_ + "/portable";
    Files::SetPersistentDataPath(chosen);
    Write(chosen + "/platform-settings.txt", "SOUND_STATE=off\n");
    EXPECT_EQ(PlatformPrefs::GetString("SOUND_STATE"), "off");
    EXPECT_EQ(PlatformPrefs::FilePath(), chosen + "/platform-settings.txt");
    EXPECT_EQ(PlatformCache::FilePath(), chosen + "/renderer-probe.txt");
    EXPECT_FALSE(fs::exists(root_ + "/config"))
        << "nothing of a chosen folder's run goes to the user's settings";
    // TearDown deletes the chosen folder but doesn't clear the path, which would go on naming it.
    Files::SetPersistentDataPath("");
}

}  // namespace
