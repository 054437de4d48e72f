#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

#include "data/GlobalData.h"
#include "data/MapData.h"
#include "platform/Resources.h"

namespace {

// The level catalog that ships with the game, read as the game reads it.
class ShippedLevels : public ::testing::Test {
  protected:
    void SetUp() override {
        previousRoot_ = Resources::Root();
        Resources::SetRoot(BP_SOURCE_ASSETS);
        GlobalData::ClearLevelData();
        GlobalData::LoadLevelData();
    }
    void TearDown() override {
        GlobalData::ClearLevelData();
        Resources::SetRoot(previousRoot_);
    }

    static bool LeftAligned(int y) { return y % 2 == 0; }
    static std::vector<std::pair<int, int>> Neighbours(int x, int y) {
        if (LeftAligned(y))
            return {{x - 1, y}, {x - 1, y + 1}, {x, y + 1}, {x + 1, y}, {x - 1, y - 1}, {x, y - 1}};
        return {{x - 1, y}, {x, y + 1}, {x + 1, y + 1}, {x + 1, y}, {x, y - 1}, {x + 1, y - 1}};
    }

    std::string previousRoot_;
};

// Kind of each special that a level may hold, by the name the level curve introduces it with.
std::string FeatureOf(int value) {
    int kind = value / 10, special = value % 10;
    if (kind >= 1 && kind <= 6) {
        const char* specials[] = {"", "ice", "double ice", "thunder", "thunder in ice"};
        return specials[special];
    }
    if (kind >= 7 && kind <= 12) return "spreading";
    if (kind == 13 || kind == 14) return "locker";
    if (kind == 15 || kind == 16) return "monster";
    if (kind == 18) return "black hole";
    if (kind == 19) return "transparent";
    if (kind == 20) return "coin";
    return "";
}

TEST_F(ShippedLevels, AllLevelsLoadAndAreWinnable) {
    ASSERT_TRUE(GlobalData::DataLoaded) << GlobalData::LoadErrorText();
    ASSERT_EQ(GlobalData::PreloadedMapData.size(), 120u);
    for (int n = 1; n <= 120; ++n) {
        SCOPED_TRACE("Level " + std::to_string(n));
        const MapData* level = GlobalData::FindLevel(n);
        ASSERT_NE(level, nullptr);
        const auto& targets = *level->Targets;
        EXPECT_GT(targets[0], 0);
        EXPECT_LT(targets[0], targets[1]);
        EXPECT_LT(targets[1], targets[2]);
        EXPECT_GT(level->Moves, 0);
        EXPECT_GT(level->MapSizeY, 0);

        std::map<std::pair<int, int>, int> cells;
        int dragons = 0;
        for (const auto& [x, y, value] : *level->BubbleData) {
            EXPECT_GE(x, 1);
            EXPECT_LE(x, 9);
            EXPECT_LE(y, 0);
            EXPECT_GT(y, -level->MapSizeY);
            int kind = value / 10, special = value % 10;
            EXPECT_TRUE((kind >= 1 && kind <= 16) || (kind >= 18 && kind <= 25)) << value;
            EXPECT_TRUE(special == 0 || (kind <= 6 && special <= 4)) << value;
            EXPECT_TRUE(cells.emplace(std::pair{x, y}, value).second) << "two bubbles in one cell";
            dragons += kind >= 21 && kind <= 25;
        }
        EXPECT_GE(dragons, 1);

        // Everything hangs from the top row, or it would fall at the first pop.
        std::set<std::pair<int, int>> held;
        std::deque<std::pair<int, int>> open;
        for (const auto& [cell, value] : cells)
            if (cell.second == 0) held.insert(cell), open.push_back(cell);
        while (!open.empty()) {
            auto [x, y] = open.front();
            open.pop_front();
            for (auto nb : Neighbours(x, y))
                if (cells.count(nb) && held.insert(nb).second) open.push_back(nb);
        }
        EXPECT_EQ(held.size(), cells.size());

        // A shot can reach a dragon: from the open space below, through empty cells and bubbles
        // that shots pop or pass (colours, ice, thunder, spreading, transparent, coin), to a cell
        // next to a dragon. Lockers, monsters and black holes only go in a blast.
        auto passable = [&](std::pair<int, int> c) {
            auto it = cells.find(c);
            if (it == cells.end()) return true;
            int kind = it->second / 10;
            return kind <= 12 || kind == 19 || kind == 20;
        };
        std::set<std::pair<int, int>> reached;
        for (int x = 1; x <= 9; ++x)
            reached.insert({x, -level->MapSizeY}), open.push_back({x, -level->MapSizeY});
        bool dragonReached = false;
        while (!open.empty() && !dragonReached) {
            auto [x, y] = open.front();
            open.pop_front();
            for (auto nb : Neighbours(x, y)) {
                if (nb.first < 1 || nb.first > 9 || nb.second > 0 || nb.second < -level->MapSizeY) continue;
                auto it = cells.find(nb);
                if (it != cells.end() && it->second / 10 >= 21 && it->second / 10 <= 25) dragonReached = true;
                if (passable(nb) && reached.insert(nb).second) open.push_back(nb);
            }
        }
        EXPECT_TRUE(dragonReached);
    }
}

TEST_F(ShippedLevels, EachSpecialKindIsIntroducedAloneBeforeItIsMixed) {
    ASSERT_TRUE(GlobalData::DataLoaded) << GlobalData::LoadErrorText();
    std::map<std::string, int> firstSeen;
    for (int n = 1; n <= 120; ++n) {
        std::set<std::string> features;
        for (const auto& entry : *GlobalData::FindLevel(n)->BubbleData)
            if (std::string f = FeatureOf(entry[2]); !f.empty()) features.insert(f);
        std::vector<std::string> fresh;
        for (const auto& f : features)
            if (!firstSeen.count(f)) fresh.push_back(f), firstSeen[f] = n;
        if (!fresh.empty()) {
            EXPECT_EQ(fresh.size(), 1u) << "level " << n << " introduces two kinds at once";
            EXPECT_EQ(features.size(), 1u) << "level " << n << " introduces " << fresh[0] << " among others";
        }
    }
    EXPECT_EQ(firstSeen.size(), 10u);  // every special kind appears somewhere
    // The first levels have no specials at all.
    for (const auto& [feature, level] : firstSeen) EXPECT_GT(level, 3) << feature;
}

}  // namespace
