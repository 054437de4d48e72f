#include "data/ProgressTransfer.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "PlayerPrefsTestSupport.h"

using Utilities::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

class ProgressTransferTest : public PlayerPrefsTest {
  protected:
    void SetUp() override {
        // The base class sets the data folder first, so the settings store is reset against the
        // new folder. TearDown goes the other way round, while that folder still exists.
        PlayerPrefsTest::SetUp();
        PlatformPrefs::ResetForTests();
    }
    void TearDown() override {
        PlatformPrefs::ResetForTests();
        PlayerPrefsTest::TearDown();
    }

    // Progress of a player who won three levels, with the music off.
    void MakeProgress() {
        PlayerPrefs::SetInt("Coin", 42);
        PlayerPrefs::SetBool("LevelUnlocked-4", true);
        PlayerPrefs::SetInt("LevelStar-3", 2);
        // Separators in the key and a trailing backslash in the value make sure the escaping
        // survives being wrapped in the export file.
        PlayerPrefs::SetString("Odd;key:", "semi;colon\\");
        PlayerPrefs::Flush();
        PlatformPrefs::SetString("MUSIC_STATE", "off");
        ASSERT_TRUE(PlatformPrefs::Save());
    }

    std::string Export() {
        // Resolves to a sibling of the data folder, for example /tmp/bp-prefs-abc-export.txt for
        // /tmp/bp-prefs-abc. That keeps it out of the folder Backups() scans, but also out of
        // reach of the base TearDown, so it is recorded for TearDownExports, which the tests call
        // at their end.
        std::string file = dir_ + "/../" + fs::path(dir_).filename().string() + "-export.txt";
        auto result = ProgressTransfer::Export(file);
        EXPECT_TRUE(result.ok) << result.message;
        exported_.push_back(file);
        return file;
    }

    void TearDownExports() {
        for (const auto& f : exported_) fs::remove(f);
    }

    std::vector<std::string> Backups() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().find(".backup-") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }

    std::vector<std::string> exported_;
};

TEST_F(ProgressTransferTest, RoundTripRestoresProgressAndSettingsAndKeepsABackup) {
    MakeProgress();
    std::string file = Export();

    // The player goes on and loses it all (or moves to a machine with other progress).
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Coin", 1);
    PlayerPrefs::Flush();
    PlatformPrefs::SetString("MUSIC_STATE", "on");
    ASSERT_TRUE(PlatformPrefs::Save());
    std::string before = Read(Plain());

    auto result = ProgressTransfer::Import(file);
    ASSERT_TRUE(result.ok) << result.message;
    Restart();
    PlatformPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 42);
    EXPECT_TRUE(PlayerPrefs::GetBool("LevelUnlocked-4"));
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-3"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("Odd;key:").value_or(""), "semi;colon\\");
    EXPECT_EQ(PlatformPrefs::GetString("MUSIC_STATE"), "off");

    // The replaced progress is kept beside it, and the message says where.
    auto backups = Backups();
    // One backup for the progress file and one for the settings file.
    ASSERT_EQ(backups.size(), 2u);
    for (const auto& name : backups) {
        EXPECT_NE(result.message.find(name), std::string::npos) << result.message;
        // rfind with position 0 is a prefix test. It picks the progress backup, the one whose
        // content must equal the text read before the import.
        if (name.rfind("PlayerPrefs.txt.backup-", 0) == 0) {
            EXPECT_EQ(Read(dir_ + "/" + name), before);
        }
    }

    // A second import the same second never overwrites the first backup.
    ASSERT_TRUE(ProgressTransfer::Import(file).ok);
    // Two more files beside the first two: names from the same second must not collide.
    EXPECT_EQ(Backups().size(), 4u);
    TearDownExports();
}

// A data folder with nothing in it (a mistyped --data-dir) exported an empty file that, imported
// on the other machine, replaced the progress there with nothing.
TEST_F(ProgressTransferTest, AnEmptyDataFolderExportsNothing) {
    std::string file = dir_ + "-empty-export.txt";
    auto result = ProgressTransfer::Export(file);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("no progress"), std::string::npos) << result.message;
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(ProgressTransferTest, EncryptedProgressExportsAsItsTable) {
    PlayerPrefs::EnableEncryption(true);
    PlayerPrefs::SetInt("Coin", 7);
    PlayerPrefs::Flush();
    ASSERT_TRUE(Exists(Secure()));
    std::string file = Export();
    Restart();
    // Encryption is switched off before the import so that the table is written as a plain file.
    // The encrypted file from the earlier flush is still on disk at this point.
    PlayerPrefs::EnableEncryption(false);

    ASSERT_TRUE(ProgressTransfer::Import(file).ok);
    // The imported plain table must not be shadowed by the older encrypted file.
    EXPECT_FALSE(Exists(Secure()));
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 7);
    TearDownExports();
}

TEST_F(ProgressTransferTest, BadFilesAreRefusedAndNothingChanges) {
    MakeProgress();
    std::string good = Read(Export());
    std::string flipped = good;
    flipped[flipped.size() - 5] ^= 0x20;
    std::string otherVersion = good;
    otherVersion.replace(good.find(" 1\n"), 3, " 9\n");

    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"foreign", "Coin : 25 : System.Int32", "not a progress file"},
        {"truncated", good.substr(0, good.size() / 2), "damaged"},
        {"one flipped byte", flipped, "damaged"},
        {"newer format", otherVersion, "format version"},
        {"header only", std::string(ProgressTransfer::FILE_MAGIC) + " 1\n", "checksum"},
        // Whole and ours, but the store would set the entry aside at the next start and lose it.
        {"an entry the store cannot read",
         ProgressTransfer::Compose({"Coin : 25 : System.Int32 ; Rated : Tr", ""}),
         "1 entry of its progress cannot be read"},
        {"a number that is no number", ProgressTransfer::Compose({"Coin : lots : System.Int32", ""}),
         "1 entry of its progress cannot be read"},
        // Export never writes one: it would replace the progress here with nothing.
        {"no progress and no settings", ProgressTransfer::Compose({}), "holds no progress and no settings"},
    };
    std::string prefsBefore = Read(Plain());
    std::string settingsBefore = Read(PlatformPrefs::FilePath());
    for (const Case& c : cases) {
        std::string file = dir_ + "-bad.txt";
        Write(file, c.text);
        auto result = ProgressTransfer::Import(file);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_NE(result.message.find(c.says), std::string::npos) << c.name << ": " << result.message;
        EXPECT_NE(result.message.find("nothing was changed"), std::string::npos) << c.name;
        fs::remove(file);
    }
    EXPECT_EQ(Read(Plain()), prefsBefore);
    EXPECT_EQ(Read(PlatformPrefs::FilePath()), settingsBefore);
    EXPECT_TRUE(Backups().empty());
    EXPECT_FALSE(ProgressTransfer::Import(dir_ + "/no-such-file").ok);
    // A folder, a device that never ends and a file far too large are refused without reading.
    std::string folder = dir_ + "-folder";
    fs::create_directory(folder);
    std::string huge = dir_ + "-huge.txt";
    Write(huge, good);
    fs::resize_file(huge, ProgressTransfer::MAX_FILE_BYTES + 1);
    // A FIFO with no writer would block a plain open() for ever.
    std::string fifo = dir_ + "-fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, const char*> notFiles[] = {
        {folder, "folder"}, {"/dev/zero", "device"}, {huge, "larger than 16 MB"}, {fifo, "named pipe"}};
    for (const auto& [file, says] : notFiles) {
        auto result = ProgressTransfer::Import(file);
        EXPECT_FALSE(result.ok) << file;
        EXPECT_NE(result.message.find(says), std::string::npos) << result.message;
        EXPECT_NE(result.message.find("nothing was changed"), std::string::npos) << result.message;
    }
    fs::remove(folder);
    fs::remove(huge);
    fs::remove(fifo);
    EXPECT_EQ(Read(Plain()), prefsBefore);
    TearDownExports();
}

TEST(ProgressTransferFormat, ComposedFilesParseBackExactly) {
    ProgressTransfer::Contents in{"a : 1 : System.Int32 ; b : x\\;y : System.String", "SOUND_STATE=off\n"};
    ProgressTransfer::Contents out;
    std::string error;
    ASSERT_TRUE(ProgressTransfer::Parse(ProgressTransfer::Compose(in), out, error)) << error;
    EXPECT_EQ(out.prefsText, in.prefsText);
    EXPECT_EQ(out.settingsText, in.settingsText);
    ASSERT_TRUE(ProgressTransfer::Parse(ProgressTransfer::Compose({"", "MUSIC_STATE=off\n"}), out, error))
        << error;
    EXPECT_TRUE(out.prefsText.empty()) << "settings alone are progress enough to carry";
}

// 21 of 178 kills mid-import left the new progress with the old settings. A child process
// imports and is killed after each step in turn; the next start (CompletePendingImport, then the
// stores read their files) must find both files old or both new, and nothing left over.
TEST_F(ProgressTransferTest, AnImportKilledAtAnyStepLeavesBothFilesOldOrBothNew) {
    MakeProgress();  // old: 42 coins, the music off
    const std::string file = dir_ + "-import.txt";
    Write(file, ProgressTransfer::Compose({"Coin : 7 : System.Int32", "MUSIC_STATE=on\n"}));
    using Step = ProgressTransfer::ImportStep;
    for (int k = int(Step::BackedUp); k <= int(Step::Done); ++k) {
        Write(Plain(), "Coin : 42 : System.Int32");
        Write(PlatformPrefs::FilePath(), "MUSIC_STATE=off\n");
        PlayerPrefs::ResetForTests();
        PlatformPrefs::ResetForTests();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ProgressTransfer::SetImportStepHookForTests([k](Step step) {
                if (int(step) == k) ::raise(SIGKILL);
            });
            ProgressTransfer::Import(file);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "step " << k << " was not reached";

        ProgressTransfer::CompletePendingImport();
        PlayerPrefs::ResetForTests();
        PlatformPrefs::ResetForTests();
        const bool decided = k >= int(Step::MarkerWritten);
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), decided ? 7 : 42) << "step " << k;
        EXPECT_EQ(PlatformPrefs::GetString("MUSIC_STATE"), decided ? "on" : "off") << "step " << k;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".import-new"), std::string::npos) << "step " << k << ": " << name;
            EXPECT_NE(name, ProgressTransfer::IMPORT_MARKER_NAME) << "step " << k;
        }
    }
    fs::remove(file);
}

// An export that went through a tool writing CRLF line ends reads as it was written; a damaged
// one is still refused for its damage.
TEST(ProgressTransferFormat, ACrlfCopyOfAnExportParsesAsTheExport) {
    ProgressTransfer::Contents in{"Coin : 5 : System.Int32", "SOUND_STATE=off\nMUSIC_STATE=on\n"};
    std::string crlf;
    for (char c : ProgressTransfer::Compose(in)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ProgressTransfer::Contents out;
    std::string error;
    ASSERT_TRUE(ProgressTransfer::Parse(crlf, out, error)) << error;
    EXPECT_EQ(out.prefsText, in.prefsText);
    EXPECT_EQ(out.settingsText, in.settingsText);
    crlf.replace(crlf.find("Coin : 5"), 8, "Coin : 9");
    EXPECT_FALSE(ProgressTransfer::Parse(crlf, out, error));
    EXPECT_NE(error.find("checksum"), std::string::npos) << error;
}

}  // namespace
