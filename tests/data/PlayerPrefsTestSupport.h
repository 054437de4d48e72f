/*
 * Gives store tests a private folder and puts process-wide settings back afterwards, so tests do
 * not see each other's state. A typical test puts text on disk with Write, calls Restart so the
 * store loads it afresh, reads through the store and compares the file using Read.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/PlayerPrefs.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/SaveNotice.h"

// A fresh persistent data folder per test, a pinned device identifier and key prefix, and
// a store that has not started yet.
class PlayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/bp-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        Files::SetPersistentDataPath(dir_);
        Device::SetUniqueIdentifierOverride("1234abcd");
        Utilities::PlayerPrefs::SetEncryptionKeyPrefix("ABCD");
        Utilities::PlayerPrefs::ResetForTests();
        SaveNotice::ResetForTests();
    }

    void TearDown() override {
        // Write faults set by a test outlive the fixture object, so they are lifted here before
        // the next test writes.
        Files::SetWriteFaultAfterBytes(std::nullopt);
        Files::SetWriteErrorForTests(std::nullopt);
        SaveNotice::ResetForTests();
        Utilities::PlayerPrefs::ResetForTests();
        Utilities::PlayerPrefs::SetEncryptionKeyPrefix(std::nullopt);
        Device::SetUniqueIdentifierOverride(std::nullopt);
        Files::SetPersistentDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // What an application restart does to the store.
    static void Restart() { Utilities::PlayerPrefs::ResetForTests(); }

    std::string Plain() const { return dir_ + "/PlayerPrefs.txt"; }
    std::string Secure() const { return dir_ + "/AdvancedPlayerPrefs.txt"; }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
    static std::string Read(const std::string& path) {
        // The marker keeps an absent file distinct from an empty one in comparisons.
        return Files::ReadAllText(path).value_or("<missing>");
    }
    static void Write(const std::string& path, const std::string& text) {
        // A failed ASSERT returns from this helper alone; the calling test records the failure but
        // runs on.
        ASSERT_TRUE(Files::WriteAllTextAtomic(path, text)) << path;
    }

    // What interrupted atomic writes left in the data folder.
    std::vector<std::string> TemporaryFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            if (entry.path().filename().string().find(".tmp-") != std::string::npos)
                found.push_back(entry.path().string());
        return found;
    }

    std::string dir_;
};
