#include "core/EventLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// A long run keeps a bounded window of recent lines in memory; the file keeps them all.
TEST(EventLog, MemoryKeepsTheRecentLinesAndTheFileKeepsEveryLine) {
    std::string path = std::string(::testing::TempDir()) + "/bp-eventlog-long.log";
    ASSERT_TRUE(EventLog::Open(path));
    const size_t total = 3 * EventLog::KEPT_LINES + 5;
    for (size_t i = 0; i < total; ++i) {
        EventLog::Record("line " + std::to_string(i));
        ASSERT_LE(EventLog::Lines().size(), 2 * EventLog::KEPT_LINES);
    }
    EventLog::Close();
    const auto& lines = EventLog::Lines();
    ASSERT_GE(lines.size(), EventLog::KEPT_LINES);
    EXPECT_NE(lines.back().find("line " + std::to_string(total - 1)), std::string::npos);
    // The window is contiguous: nothing is missing between its first and its last line.
    size_t first = std::stoul(lines.front().substr(lines.front().rfind(' ') + 1));
    EXPECT_EQ(first + lines.size(), total);

    std::ifstream in(path);
    size_t inFile = 0;
    for (std::string line; std::getline(in, line);) ++inFile;
    EXPECT_EQ(inFile, total);
    std::remove(path.c_str());
}

}  // namespace
