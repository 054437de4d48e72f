/*
 * Checks on a real Unix file system where the data folder lands, which names may be read or
 * written, and how several processes share a file or a folder. Environment variables and the
 * claimed data folder belong to the whole process, so ScopedEnv and the fixture's TearDown put
 * them back for the next test. Most cases sit in tables that pair an input with its result and,
 * for a refusal, the exact reason. Tests about several processes fork real children, which never
 * return into the test framework.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Sets an environment variable (or removes it) for one test and puts it back afterwards.
class ScopedEnv {
  public:
    // An absent value removes the variable, while an empty string sets it to nothing; the tests
    // need both. The old value is copied because the pointer from getenv may not outlive the
    // setenv that follows.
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
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    // Empty when the variable was not set at all, which is not the same as set to an empty string.
    std::optional<std::string> old_;
};

// Without $HOME the progress went to ./.local/share/bubblepaws under whatever folder the game
// was started from, so a start from elsewhere seemed to have lost it.
TEST(FilesTest, TheDefaultDataFolderNeverDependsOnTheWorkingFolder) {
    // This variable overrides the other two, as the last check shows, so one set on the machine
    // running the tests would spoil the whole table.
    ScopedEnv own("BUBBLEPAWS_DATA_DIR", std::nullopt);
    // The expected home comes from the account database and not from $HOME. getpwuid returns
    // shared storage, so the path is copied into a string at once.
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
        // Scoped to the loop body, so each case starts from the original environment and not from
        // the previous case's.
        ScopedEnv home("HOME", c.home);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Files::DefaultDataPath(), c.expected) << c.name;
    }
    // Used exactly as given: no "bubblepaws" is appended, unlike under the other two variables.
    ScopedEnv set("BUBBLEPAWS_DATA_DIR", "/games/bp");
    EXPECT_EQ(Files::DefaultDataPath(), "/games/bp");
}

// A fresh folder per test, removed afterwards.
class FilesFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/bp-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    // The claim and the chosen path are dropped before the folder they may refer to is deleted.
    // The error_code overload keeps a failed removal from throwing.
    void TearDown() override {
        Files::ReleaseDataFolder();
        Files::SetPersistentDataPath("");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    static std::string Read(const std::string& path) {
        return Files::ReadAllText(path).value_or("<missing>");
    }
    std::string dir_;
};

// The atomic rename used to replace whatever stood at the name: a device node became a
// regular file, and a link was replaced by a file instead of being written through.
TEST_F(FilesFolderTest, WritesGoThroughLinksAndNeverReplaceSpecialFiles) {
    ASSERT_TRUE(Files::WriteAllTextAtomic(Path("real.txt"), "old"));
    // Relative link targets are resolved from the link's own folder, so these reach the test
    // folder whatever the working folder is.
    fs::create_symlink("real.txt", Path("link"));
    fs::create_symlink(Path("link"), Path("link-to-link"));
    fs::create_symlink("not-yet.txt", Path("dangling"));
    fs::create_symlink("loop-b", Path("loop-a"));
    fs::create_symlink("loop-a", Path("loop-b"));
    fs::create_directory(Path("folder"));
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    struct Case {
        std::string name;
        std::optional<std::string> lands;  // nothing: refused
        std::string why;
    };
    const Case cases[] = {
        {Path("real.txt"), Path("real.txt"), ""},
        {Path("new.txt"), Path("new.txt"), ""},
        {Path("link-to-link"), Path("real.txt"), ""},
        {Path("dangling"), Path("not-yet.txt"), ""},
        {Path("loop-a"), std::nullopt, "Too many levels of symbolic links"},
        {Path("folder"), std::nullopt, "it is a folder"},
        {Path("pipe"), std::nullopt, "it is a named pipe (FIFO), not a file"},
        {"/dev/null", std::nullopt, "it is a device, not a file"},
        {std::string(300, 'n'), std::nullopt, "File name too long"},
    };
    for (const Case& c : cases) {
        std::string why;
        std::optional<std::string> target = Files::OutputTarget(c.name, why);
        EXPECT_EQ(target.has_value(), c.lands.has_value()) << c.name;
        if (target && c.lands) {
            // Normalised as text only, without looking at the disk, so a different spelling of the
            // same path does not fail the test.
            EXPECT_EQ(fs::path(*target).lexically_normal(), fs::path(*c.lands)) << c.name;
        }
        if (!c.lands) {
            EXPECT_EQ(why, c.why) << c.name;
            // The write must refuse on its own too, since callers may not have asked for the
            // target first.
            EXPECT_FALSE(Files::WriteAllTextAtomic(c.name, "x")) << c.name;
        }
    }
    ::chmod(Path("real.txt").c_str(), 0600);
    // Passes through two links, link-to-link to link to real.txt; only the last may be replaced,
    // and both links must survive.
    ASSERT_TRUE(Files::WriteAllTextAtomic(Path("link-to-link"), "new"));
    EXPECT_TRUE(fs::is_symlink(Path("link-to-link")) && fs::is_symlink(Path("link")));
    EXPECT_EQ(Read(Path("real.txt")), "new");
    EXPECT_EQ(fs::status(Path("real.txt")).permissions(), fs::perms::owner_read | fs::perms::owner_write)
        << "the replacement keeps the mode of the file it replaces";
    ASSERT_TRUE(Files::WriteAllTextAtomic(Path("dangling"), "made"));
    EXPECT_EQ(Read(Path("not-yet.txt")), "made");
    EXPECT_TRUE(fs::is_fifo(Path("pipe")) && fs::is_character_file("/dev/null"));
}

// Every writer used one "<name>.tmp": two of them truncated and renamed each other's file.
TEST_F(FilesFolderTest, WritersAtOnceEachLeaveAWholeFile) {
    constexpr int kWriters = 4, kWrites = 60;
    const std::string target = Path("shared.txt");
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Each writer fills its text with its own letter, 'a' to 'd', so a file mixed from two
            // writers shows up as more than one letter.
            std::string text(200000, char('a' + w));
            bool ok = true;
            // The write stands before "&& ok" so that it still runs after an earlier failure; the
            // other way round, one failure would end the contention.
            for (int i = 0; i < kWrites; ++i) ok = Files::WriteAllTextAtomic(target, text) && ok;
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    // Which writer comes last is left open; the file only has to hold one letter throughout, at
    // full length.
    std::string text = Read(target);
    ASSERT_EQ(text.size(), 200000u);
    EXPECT_EQ(text.find_first_not_of(text[0]), std::string::npos) << "one writer's whole content";
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename(), "shared.txt") << "left behind";
}

TEST_F(FilesFolderTest, InputFilesAreCheckedBeforeTheyAreRead) {
    ASSERT_TRUE(Files::WriteAllTextAtomic(Path("small.txt"), "12345"));
    // One byte over the limit of 100 passed below.
    ASSERT_TRUE(Files::WriteAllTextAtomic(Path("big.txt"), std::string(101, 'x')));
    fs::create_directory(Path("folder"));
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::optional<std::string> text;
        std::string why;
    };
    const Case cases[] = {
        {Path("small.txt"), "12345", ""},
        {Path("big.txt"), std::nullopt, "it is larger than 100 bytes"},
        {Path("folder"), std::nullopt, "it is a folder"},
        // No writer will ever come: a plain open() would wait for one for ever.
        {Path("pipe"), std::nullopt, "it is a named pipe (FIFO), not a file"},
        {"/dev/zero", std::nullopt, "it is a device, not a file"},
        {Path("missing"), std::nullopt, "No such file or directory"},
    };
    for (const Case& c : cases) {
        // Must still be empty after a successful read, as the first case expects.
        std::string why;
        EXPECT_EQ(Files::ReadRegularFile(c.path, 100, why), c.text) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
    }
}

// Two games on one folder each wrote their whole table: one game's win was lost. A child
// process owns the folder; this one is refused, named the owner, and gets it once the owner is
// killed.
TEST_F(FilesFolderTest, OneProcessOwnsADataFolderUntilItEnds) {
    // The pipe tells the parent when the child has tried to claim the folder. Without it the
    // parent could get there first and the refusal below would depend on timing.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t owner = ::fork();
    ASSERT_GE(owner, 0);
    if (owner == 0) {
        std::string why;
        bool held = Files::AcquireDataFolder(dir_, why);
        (void)!::write(ready[1], held ? "y" : "n", 1);
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(answer, 'y');
    std::string why;
    EXPECT_FALSE(Files::AcquireDataFolder(dir_, why));
    EXPECT_EQ(why, "it is in use by another Bubble Paws (process " + std::to_string(owner) + ")");
    EXPECT_FALSE(Files::HoldsDataFolder(dir_));
    ::kill(owner, SIGKILL);
    ::waitpid(owner, nullptr, 0);
    // SIGKILL leaves the owner no chance to clean up, so the claim has to end with the process
    // itself. Waiting for the child first makes sure it is gone before the folder is tried again.
    EXPECT_TRUE(Files::AcquireDataFolder(dir_, why)) << why;
    EXPECT_TRUE(Files::HoldsDataFolder(dir_));
    EXPECT_TRUE(Files::AcquireDataFolder(dir_, why)) << "taking it again is a no-op";
    // A folder that does not exist has nothing to protect (and nothing is made for the lock).
    EXPECT_TRUE(Files::AcquireDataFolder(Path("missing"), why));
    EXPECT_FALSE(fs::exists(Path("missing")));
}

// Debian gives system accounts HOME=/nonexistent, which must never come to exist.
TEST_F(FilesFolderTest, AHomeThatDoesNotExistIsNotCreated) {
    ScopedEnv own("BUBBLEPAWS_DATA_DIR", std::nullopt);
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    {
        // Both "gone" and "gone/x" are missing, so creating parent folders anywhere on the way
        // would show up as "gone" below.
        ScopedEnv home("HOME", Path("gone/x"));
        EXPECT_EQ(Files::DataFolderProblem(), "the home folder " + Path("gone/x") + " does not exist");
        // The path is still reported although it cannot be used; it is the write that fails.
        EXPECT_EQ(Files::PersistentDataPath(), Path("gone/x") + "/.local/share/bubblepaws");
        EXPECT_FALSE(Files::WriteAllTextAtomic(Files::PersistentDataPath() + "/PlayerPrefs.txt", "x"));
        EXPECT_FALSE(fs::exists(Path("gone")));
        Files::SetPersistentDataPath(Path("chosen"));
        EXPECT_EQ(Files::DataFolderProblem(), std::nullopt) << "a folder given on purpose is made";
        EXPECT_EQ(Files::PersistentDataPath(), Path("chosen"));
        EXPECT_TRUE(fs::is_directory(Path("chosen")));
        // Clears the chosen folder, so that HOME decides again in the check that follows.
        Files::SetPersistentDataPath("");
    }
    ScopedEnv home("HOME", dir_);
    EXPECT_EQ(Files::DataFolderProblem(), std::nullopt);
    EXPECT_TRUE(fs::is_directory(Files::PersistentDataPath())) << "an existing home gets its data folder";
}

}  // namespace
