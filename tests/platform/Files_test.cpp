#include "platform/Files.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable (or removes it) for one test and puts it back afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Without $HOME the progress went to ./.local/share/bubblepaws under whatever folder the game
// was started from, so a start from elsewhere seemed to have lost it.
TEST(FilesTest, TheDefaultDataFolderNeverDependsOnTheWorkingFolder) {
    ScopedEnv own("BUBBLEPAWS_DATA_DIR", std::nullopt);
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    const std::string accountHome = std::string(entry->pw_dir) + "/.local/share/bubblepaws";
    struct Case {
        const char* name;
        std::optional<std::string> home, xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME", "/home/p", "/data/x", "/data/x/bubblepaws"},
        {"HOME", "/home/p", std::nullopt, "/home/p/.local/share/bubblepaws"},
        {"a relative XDG_DATA_HOME is ignored", "/home/p", "rel/dir", "/home/p/.local/share/bubblepaws"},
        {"no HOME: the account's home", std::nullopt, std::nullopt, accountHome},
        {"an empty HOME: the account's home", "", "", accountHome},
    };
    for (const Case& c : cases) {
        ScopedEnv home("HOME", c.home);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Files::DefaultDataPath(), c.expected) << c.name;
    }
    ScopedEnv set("BUBBLEPAWS_DATA_DIR", "/games/bp");
    EXPECT_EQ(Files::DefaultDataPath(), "/games/bp");
}

}  // namespace
