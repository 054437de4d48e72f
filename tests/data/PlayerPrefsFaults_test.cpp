/*
 * Checks that the player's saved values survive failing writes, a process killed in the middle of
 * a save, and damaged files. A typical test writes a file directly, calls Restart so that
 * PlayerPrefs loads it afresh, changes a value, calls Flush, and then compares the raw files and
 * the log. Faults come from hooks in Files that stay in force until they are set back to nullopt.
 * Changes live in memory until a Flush succeeds, and a failed one leaves them waiting for the
 * next.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "PlayerPrefsTestSupport.h"
#include "data/PlayerPrefs.h"
#include "platform/Debug.h"
#include "platform/SaveNotice.h"

using Utilities::PlayerPrefs;

namespace {

// Entries are key, value and type name, joined by " : ", with " ; " between entries. The tests
// compare the file with this text byte for byte after a failed write.
constexpr const char* kOld = "Coin : 25 : System.Int32 ; Rated : True : System.Boolean";

// Running as root, a read-only folder would not stop the write: the test hook fails the write
// as a full disk does.
TEST_F(PlayerPrefsTest, AFlushThatCannotWriteKeepsTheOldFileAndRetriesLater) {
    // Written before Restart, since the values are loaded from the file afterwards.
    Write(Plain(), kOld);
    Restart();
    PlayerPrefs::SetInt("Coin", 99);
    Files::SetWriteErrorForTests(ENOSPC);
    {
        Debug::Capture log;
        PlayerPrefs::Flush();
        EXPECT_TRUE(log.contains(Debug::Level::Warning,
                                 "PlayerPrefs::Flush() opening file for writing failed: " + Plain() +
                                     ": No space left on device"));
    }
    EXPECT_EQ(Read(Plain()), kOld);
    EXPECT_EQ(SaveNotice::Take(), "Progress cannot be saved: No space left on device")
        << "the player is told";
    {
        // Every later save fails the same way: said once, not at every save.
        Debug::Capture log;
        PlayerPrefs::SetInt("Coin", 100);
        PlayerPrefs::Flush();
        EXPECT_EQ(log.count(Debug::Level::Warning), 0u);
    }

    Files::SetWriteErrorForTests(std::nullopt);
    // No value was set since the failed flush. The 100 must still count as unsaved, or this call
    // would have nothing to write.
    PlayerPrefs::Flush();
    {
        // Once writing worked, a new failure is said again in the log; the player was told once.
        Files::SetWriteErrorForTests(EROFS);
        // A capture of its own, so that the warning found here cannot be the first one.
        Debug::Capture log;
        PlayerPrefs::SetInt("Coin", 101);
        PlayerPrefs::Flush();
        EXPECT_TRUE(log.contains(Debug::Level::Warning, "opening file for writing failed"));
        Files::SetWriteErrorForTests(std::nullopt);
        // Taking the notice earlier does not arm it again: the log may repeat a failure after a
        // success, the notice on screen may not.
        EXPECT_EQ(SaveNotice::Take(), std::nullopt);
    }
    // The 101 existed only in memory because its flush failed, so loading again brings back the
    // 100.
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 100) << "what the working write stored";
    EXPECT_TRUE(PlayerPrefs::GetBool("Rated"));
}

TEST_F(PlayerPrefsTest, AFailedFlushDeletesNeitherFile) {
    // Started from the encrypted file, a failed write of the plain one must not cost it.
    Write(Secure(), "ljS5kOVxZ+5La/a8N26r8IlcCqnxokuHUwYb3/hLIX4=");
    Restart();
    PlayerPrefs::SetInt("Coin", 26);
    // Fails the write before its first byte. The encrypted file is then the only copy on disk, so
    // it may be deleted only after the plain one has been written completely.
    Files::SetWriteFaultAfterBytes(0);
    PlayerPrefs::Flush();
    Files::SetWriteFaultAfterBytes(std::nullopt);
    EXPECT_EQ(Read(Secure()), "ljS5kOVxZ+5La/a8N26r8IlcCqnxokuHUwYb3/hLIX4=");
    EXPECT_FALSE(Exists(Plain()));
    // Finishes the change of format: the pending value goes into the plain file and the encrypted
    // one disappears.
    PlayerPrefs::Flush();
    EXPECT_FALSE(Exists(Secure()));
    EXPECT_EQ(Read(Plain()), "Coin : 26 : System.Int32");
}

TEST_F(PlayerPrefsTest, AFolderThatCannotBeCreatedOnlyLogs) {
    Write(dir_ + "/file", "x");
    // A regular file stands where a parent folder is needed, so the folder cannot be made,
    // whatever rights the process has.
    Files::SetPersistentDataPath(dir_ + "/file/sub");
    Restart();
    Debug::Capture log;
    PlayerPrefs::SetInt("Coin", 1);
    PlayerPrefs::Flush();
    EXPECT_TRUE(log.contains(Debug::Level::Warning, "PlayerPrefs::Flush() opening file for writing failed: " +
                                                        dir_ + "/file/sub/PlayerPrefs.txt"));
    // The failed save costs nothing while the game runs, as the value stays in memory.
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1);
}

TEST_F(PlayerPrefsTest, AWriteCutShortLeavesTheOldFile) {
    Write(Plain(), kOld);
    Restart();
    PlayerPrefs::SetInt("Coin", 1000);
    // Makes the new text longer than the 100 bytes allowed below, so the write is certain to stop
    // in the middle.
    PlayerPrefs::SetString("long", std::string(500, 'x'));
    Files::SetWriteFaultAfterBytes(100);
    {
        Debug::Capture log;
        PlayerPrefs::Flush();
        EXPECT_TRUE(log.contains(Debug::Level::Warning, "opening file for writing failed: " + Plain()));
    }
    Files::SetWriteFaultAfterBytes(std::nullopt);
    // The new text goes to a temporary file first, so a write that stops after 100 bytes never
    // touches the real one.
    EXPECT_EQ(Read(Plain()), kOld);
    std::vector<std::string> temps = TemporaryFiles();
    ASSERT_EQ(temps.size(), 1u);
    EXPECT_EQ(Read(temps[0]).size(), 100u) << "the cut-short temporary file is all that was damaged";
    EXPECT_EQ(Files::RemoveStaleTemporaryFiles(dir_), 1u) << "the next owner of the folder clears it";
    EXPECT_TRUE(TemporaryFiles().empty());

    Restart();
    // The 1000 was never stored. The second attempt, without the fault, shows that leftovers of a
    // cut-short write do not hinder the next.
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 25);
    PlayerPrefs::SetInt("Coin", 1000);
    PlayerPrefs::Flush();
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1000);
}

// A child process flushes a large table and is killed at varying moments; the file must
// always read as one whole generation.
TEST_F(PlayerPrefsTest, AProcessKilledDuringAFlushLeavesTheOldOrTheNewFile) {
    // Many keys make the flush long enough for a kill to land inside it.
    constexpr int kKeys = 10000;
    // Gives each key the same number, so a file mixed from two generations shows as keys that
    // disagree with "gen".
    auto fill = [](int generation) {
        for (int k = 0; k < kKeys; ++k)
            PlayerPrefs::SetInt("LevelHighScore-" + std::to_string(k), generation);
        PlayerPrefs::SetInt("gen", generation);
    };
    fill(0);
    // Times one undisturbed flush as the measure for the kill moments. It also leaves generation 0
    // on disk as the first old file.
    auto started = std::chrono::steady_clock::now();
    PlayerPrefs::Flush();
    auto flushTime = std::chrono::steady_clock::now() - started;

    // Kill moments from the start of the flush to well past its usual end.
    int generation = 0, completed = 0, interrupted = 0;
    const double fractions[] = {0, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.5, 3.0};
    for (int i = 0; i < int(std::size(fractions)); ++i) {
        // The child reports through this pipe that its table is filled, so the waiting time covers
        // the flush and not the preparation.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            // The fork copied the parent's table. Loading again makes the child start from the
            // file, as a new run of the game would.
            Restart();
            fill(i + 1);
            char go = 1;
            if (write(ready[1], &go, 1) != 1) _exit(2);
            PlayerPrefs::Flush();
            // Ends the child at once, without exit handlers and without printing output that was
            // buffered in the parent before the fork.
            _exit(0);
        }
        // With its own copy of the write end closed, the parent's read returns 0 if the child dies
        // early. Otherwise it would wait forever.
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        // With a flush time of 20 ms, for example, the fraction 0.3 kills the child about 6 ms
        // after its report.
        std::this_thread::sleep_for(flushTime * fractions[i]);
        // A child that has already finished keeps its process number until waitpid collects it, so
        // the signal cannot reach another process.
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing can still change the file while it is
        // read.
        ASSERT_EQ(waitpid(child, &status, 0), child);

        Restart();
        Debug::Capture log;
        int gen = PlayerPrefs::GetInt("gen", -1);
        // If the kills so far left generation 0 and this child wrote 3, only 0 and 3 are allowed.
        // The -1 for a missing key would mean that the file was lost.
        ASSERT_TRUE(gen == generation || gen == i + 1) << "generation " << gen << " after kill " << i;
        for (int k = 0; k < kKeys; ++k) {
            ASSERT_EQ(PlayerPrefs::GetInt("LevelHighScore-" + std::to_string(k), -1), gen) << "key " << k;
        }
        EXPECT_EQ(log.count(Debug::Level::Warning) + log.count(Debug::Level::Error), 0u);
        (gen == generation ? interrupted : completed)++;
        // What survived is the old file of the next round.
        generation = gen;
    }
    std::printf("flush of %d keys took %.1f ms; of the killed flushes %d left the old file, %d the new one\n",
                kKeys, std::chrono::duration<double, std::milli>(flushTime).count(), interrupted, completed);
}

TEST_F(PlayerPrefsTest, DamagedPlainFilesLoadWithoutACrash) {
    std::string binary;
    // 151 is odd, so each run of 256 steps yields every byte value once, zero included. The
    // content is the same in every run, which makes a failure repeatable.
    for (int i = 0; i < 4096; ++i) binary += char((i * 151 + 7) % 256);
    struct Case {
        const char* name;
        std::string content;
        int coin;  // -1: absent
    };
    // The case with zero bytes passes its length of 49, because the text would otherwise end at
    // the first zero. The byte-order mark is a literal of its own, since the C of "Coin" would be
    // read as another hex digit of \xBF. For a repeated key the last value counts.
    const Case cases[] = {
        {"truncated entry", "Coin : 25 : System.Int32 ; Rated : Tr", 25},
        {"truncated key", "Coin : 25 : System.Int32 ; Ra", 25},
        {"binary", binary, -1},
        {"nul bytes", std::string("Coin : 25 : System.Int32 ; \0\0 : \0 : System.String", 49), 25},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "Coin : 25 : System.Int32",
         25},
        {"separators only", " ; ;  ;  : : : ; :", -1},
        {"bad number", "Coin : 2x5 : System.Int32", -1},
        {"overflow", "Coin : 99999999999 : System.Int32", -1},
        {"repeated key", "Coin : 1 : System.Int32 ; Coin : 25 : System.Int32", 25},
        {"extra fields", "Coin : 25 : System.Int32 : extra : more", 25},
        {"empty", "", -1},
        {"line feed only", "\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(Plain(), c.content);
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("Coin", -1), c.coin);
        PlayerPrefs::Flush();
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), c.coin) << "and it writes back cleanly";
    }
}

// A file of many entries, as a player who has seen every level has.
std::string BigFile() {
    std::string text = "Coin : 500 : System.Int32";
    for (int n = 1; n <= 120; ++n) {
        std::string level = std::to_string(n);
        text += " ; LevelUnlocked-" + level + " : True : System.Boolean ; LevelStar-" + level +
                " : 3 : System.Int32 ; LevelHighScore-" + level + " : " + std::to_string(1000 + n) +
                " : System.Int32";
    }
    return text;  // 361 entries
}

TEST_F(PlayerPrefsTest, APartlyUnreadableFileIsKeptAsideBeforeTheFirstWrite) {
    std::string flipped = BigFile();
    // Turns the semicolon before LevelStar-60 into a colon, so one entry has six fields instead of
    // three and the star value would vanish at the next save.
    flipped[flipped.find(" ; LevelStar-60 ") + 1] = ':';  // two entries run into one
    std::string binary;
    for (int i = 0; i < 2048; ++i) binary += char((i * 151 + 7) % 256);
    const std::pair<const char*, std::string> cases[] = {
        {"one flipped byte", flipped},
        {"garbage", binary},
        {"a value that is not a number", "Coin : 2x5 : System.Int32 ; Rated : True : System.Boolean"},
        {"a repeated key", "Coin : 1 : System.Int32 ; Coin : 25 : System.Int32"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        // The previous case left its copy here. With the name taken, this case's copy would get a
        // number and the checks would look at the wrong file.
        std::filesystem::remove(Plain() + ".unreadable");
        Write(Plain(), content);
        Restart();
        PlayerPrefs::GetInt("Coin", 0);
        EXPECT_FALSE(Exists(Plain() + ".unreadable")) << "reading alone changes no file";
        Debug::Capture log;
        PlayerPrefs::SetInt("Coin", 7);
        PlayerPrefs::Flush();
        // The copy holds the damaged text byte for byte, made before the plain file was replaced,
        // so nothing that could not be read is lost.
        EXPECT_EQ(Read(Plain() + ".unreadable"), content);
        EXPECT_TRUE(log.contains(Debug::Level::Error,
                                 "kept the partly unreadable file as " + Plain() + ".unreadable"));
        EXPECT_NE(Read(Plain()).find("Coin : 7 : System.Int32"), std::string::npos);
        // One copy is enough: later writes in the same run make no more.
        PlayerPrefs::Flush();
        EXPECT_FALSE(Exists(Plain() + ".unreadable.1"));
    }
}

TEST_F(PlayerPrefsTest, AFileReadWholeIsNeverCopied) {
    // A line end of carriage return and line feed, or a byte-order mark in front, is no damage and
    // must not set off a copy.
    for (std::string content : {BigFile(), BigFile() + "\r\n", "\xEF\xBB\xBF" + BigFile()}) {
        Write(Plain(), content);
        Restart();
        PlayerPrefs::SetInt("Coin", 7);
        PlayerPrefs::Flush();
        EXPECT_FALSE(Exists(Plain() + ".unreadable"));
        Restart();
        // The last entry of the file, 1000 + 120, so the whole text was read and written back.
        EXPECT_EQ(PlayerPrefs::GetInt("LevelHighScore-120"), 1120);
    }
}

TEST_F(PlayerPrefsTest, KeptCopiesAreNumberedAndNeverOverwritten) {
    // Takes the first name, so the copies of the two runs must move on to .1 and .2.
    Write(Plain() + ".unreadable", "older copy");
    for (int run = 1; run <= 2; ++run) {
        Write(Plain(), "run " + std::to_string(run) + " : garbage");
        Restart();
        PlayerPrefs::SetInt("Coin", run);
        PlayerPrefs::Flush();
    }
    EXPECT_EQ(Read(Plain() + ".unreadable"), "older copy");
    EXPECT_EQ(Read(Plain() + ".unreadable.1"), "run 1 : garbage");
    EXPECT_EQ(Read(Plain() + ".unreadable.2"), "run 2 : garbage");
}

TEST_F(PlayerPrefsTest, WithoutACopyThePartlyUnreadableFileIsNotWrittenOver) {
    const std::string damaged = "Coin : 25 : System.Int32 ; Rated : Tr";
    Write(Plain(), damaged);
    Restart();
    PlayerPrefs::SetInt("Coin", 30);
    Files::SetWriteErrorForTests(ENOSPC);  // the copy cannot be written
    {
        Debug::Capture log;
        PlayerPrefs::Flush();
        EXPECT_TRUE(log.contains(Debug::Level::Error, "could not keep a copy"));
    }
    // The new value is held back: writing it without a copy would destroy the part that could not
    // be read.
    EXPECT_EQ(Read(Plain()), damaged);
    Files::SetWriteErrorForTests(std::nullopt);
    PlayerPrefs::Flush();  // still changed, so it tries again
    EXPECT_EQ(Read(Plain() + ".unreadable"), damaged);
    // The cut-off entry had no type and is not carried over; it now exists only in the copy.
    EXPECT_EQ(Read(Plain()), "Coin : 30 : System.Int32");
}

TEST_F(PlayerPrefsTest, ALoneCarriageReturnStaysInTheLastTypeName) {
    Write(Plain(), "Coin : 25 : System.Int32 ; Rated : True : System.Boolean\r");
    Restart();
    Debug::Capture log;
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 25);
    // The log shows the carriage return as a backslash and an r, so the odd character in the type
    // name can be seen.
    EXPECT_TRUE(log.contains(Debug::Level::Error, "Unsupported type: System.Boolean\\r"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Rated"));
    // The key has no value: getters give their default and insert nothing.
    EXPECT_TRUE(PlayerPrefs::GetBool("Rated", true));
    // The true passed as default one line above was not stored, or it would come back here.
    EXPECT_FALSE(PlayerPrefs::GetBool("Rated"));
    EXPECT_EQ(PlayerPrefs::GetString("Rated"), std::nullopt);
}

TEST_F(PlayerPrefsTest, UnknownTypesAreWrittenBackAsTheyWere) {
    Write(Plain(), "Gems : 12.5 : System.Decimal ; Coin : 25 : System.Int32");
    Restart();
    {
        Debug::Capture log;
        EXPECT_TRUE(PlayerPrefs::HasKey("Gems"));
        EXPECT_TRUE(log.contains(Debug::Level::Error, "Unsupported type: System.Decimal"));
    }
    PlayerPrefs::SetInt("Coin", 30);
    // Rewrites the whole file, so an entry of a type the table does not know must have been kept
    // as text to appear in it again.
    PlayerPrefs::Flush();
    std::string text = Read(Plain());
    EXPECT_NE(text.find("Gems : 12.5 : System.Decimal"), std::string::npos) << text;
    PlayerPrefs::SetInt("Gems", 3);  // a setter replaces it like any other value
    EXPECT_EQ(PlayerPrefs::GetInt("Gems"), 3);
}

}  // namespace
