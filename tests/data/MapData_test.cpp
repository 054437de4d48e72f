/*
 * Checks the reader that turns a level's XML text into a MapData record. A text that loads fills
 * the table of bubbles, the star targets and the moves; one that fails leaves the record as it was
 * and gives a reason that names the source and the faulty element. The tests go from the rules for
 * single cells over broken and oversized texts to files found through the resource root. LevelText
 * builds most of the texts, so a case needs to state only its rows or the one place that is wrong.
 */
#include "data/MapData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Debug.h"
#include "platform/Resources.h"

namespace {

using Entries = std::vector<MapData::Entry>;

// Builds a complete level around the given rows, with the row count taken from their number so
// that the two agree. The extra text goes in just before the closing tag; with no rows at all it
// can carry a row that the count of 0 does not cover.
std::string LevelText(const std::vector<std::string>& rows, const std::string& extra = "") {
    std::string text = "<Game><Row>" + std::to_string(rows.size()) + "</Row>";
    for (size_t r = 0; r < rows.size(); ++r)
        text += "<Row" + std::to_string(r) + ">" + rows[r] + "</Row" + std::to_string(r) + ">";
    return text + "<Star1>500</Star1><Star2>1000</Star2><Star3>1500</Star3><Move>25</Move>" + extra +
           "</Game>";
}

TEST(MapData, WorkedExampleLoadsAsTable) {
    MapData map;
    ASSERT_TRUE(map.LoadFromText(LevelText({"10,20,170,30", "220,170,10", "40,40,40,40"}), "example"));
    EXPECT_EQ(map.MapSizeY, 3);
    EXPECT_TRUE(map.isStartWithLeft);
    ASSERT_TRUE(map.Targets);
    EXPECT_EQ(*map.Targets, (std::array<int, 3>{500, 1000, 1500}));
    EXPECT_EQ(map.Moves, 25);
    ASSERT_TRUE(map.BubbleData);
    // An entry is column, negated row, value, with columns counted from 1. The 170 in row 0 makes
    // no entry but keeps its place, so the 30 after it is in column 4. The text 220 is stored as
    // 150.
    EXPECT_EQ(*map.BubbleData, (Entries{{1, 0, 10},
                                        {2, 0, 20},
                                        {4, 0, 30},
                                        {1, -1, 150},
                                        {3, -1, 10},
                                        {1, -2, 40},
                                        {2, -2, 40},
                                        {3, -2, 40},
                                        {4, -2, 40}}));
    EXPECT_TRUE(map.loadError().empty());
}

TEST(MapData, CellRulesCompareTheWrittenText) {
    MapData map;
    ASSERT_TRUE(map.LoadFromText(LevelText({"10,170,20", "220,0220,0170, 30 "}), "cells"));
    // The special texts are compared before they are turned into numbers: "220" becomes 150 and
    // "170" an empty cell, while "0220" and "0170" miss the comparison and are kept as the numbers
    // 220 and 170. Blanks around a number do not matter.
    EXPECT_EQ(*map.BubbleData,
              (Entries{{1, 0, 10}, {3, 0, 20}, {1, -1, 150}, {2, -1, 220}, {3, -1, 170}, {4, -1, 30}}));
}

TEST(MapData, ExtraRowsAreIgnoredAndTheFirstOccurrenceCounts) {
    std::string text =
        "<Game><Move>7</Move><Row>1</Row><Row0>10</Row0><Row0>20</Row0><Row1>30</Row1>"
        "<Star1>1</Star1><Star2>2</Star2><Star3>3</Star3><Move>9</Move><Row>5</Row></Game>";
    MapData map;
    ASSERT_TRUE(map.LoadFromText(text, "order"));
    // The first <Row> says 1, so <Row1> is never used and the later <Row> of 5 has no effect. The
    // same goes for the second <Row0> and the second <Move>.
    EXPECT_EQ(map.MapSizeY, 1);
    EXPECT_EQ(*map.BubbleData, (Entries{{1, 0, 10}}));
    EXPECT_EQ(map.Moves, 7);
}

TEST(MapData, WholeTextContentOfAnElementIsRead) {
    MapData map;
    // The comment and the CDATA section split the content into several XML nodes. Reading only the
    // first would stop after "10,".
    ASSERT_TRUE(map.LoadFromText(LevelText({"10,<!-- a note -->20,<![CDATA[30]]>"}), "text"));
    EXPECT_EQ(*map.BubbleData, (Entries{{1, 0, 10}, {2, 0, 20}, {3, 0, 30}}));
}

TEST(MapData, BrokenTextsFailWithAReasonAndLeaveTheRecordUntouched) {
    struct Case {
        std::string text;
        std::string reason;
    };
    // Several cases cut up a text from LevelText: the position is looked up in a second, equal
    // text, and the length given to replace is exactly that of the piece searched for, such as 8
    // for "<Move>25". Pieces of a row are counted from 1, and the empty one after a last comma
    // counts too, so "10," fails at piece 2.
    const std::vector<Case> cases = {
        {"<Game><Row>1</Row><Row0>10</Game>", "not well-formed"},
        {"<Level><Row>0</Row></Level>", "<Game>"},
        {LevelText({"10,20"}).replace(LevelText({"10,20"}).find("<Move>25</Move>"), 15, ""),
         "<Move> is missing"},
        {"<Game><Row>2</Row><Row0>10</Row0><Star1>1</Star1><Star2>2</Star2><Star3>3</Star3><Move>4</Move></"
         "Game>",
         "<Row1> is missing"},
        {LevelText({"10,,20"}), "piece 2"},
        {LevelText({"10,2x"}), "piece 2"},
        {LevelText({"10,"}), "piece 2"},
        {LevelText({""}), "piece 1"},
        {LevelText({"10,99999999999"}), "piece 2"},
        {"<Game><Row>one</Row></Game>", "<Row>"},
        {"<Game><Row>-1</Row></Game>", "negative"},
        {LevelText({"10"}).replace(LevelText({"10"}).find("<Move>25"), 8, "<Move>-3"), "<Move> is -3"},
        {LevelText({"10"}).replace(LevelText({"10"}).find("<Move>25"), 8, "<Move>0"), "<Move> is 0"},
        {LevelText({"10"}).replace(LevelText({"10"}).find("<Star1>500"), 10, "<Star1>-5"), "<Star1> is -5"},
        {LevelText({"10"}).replace(LevelText({"10"}).find("<Star3>1500"), 11, "<Star3>0"), "<Star3> is 0"},
        // A cell no bubble has, named by its row and column.
        {LevelText({"10,999"}), "row 0, column 2: 999"},
        {LevelText({"10", "10,170,-5"}), "row 1, column 3: -5"},
        {LevelText({"10,275"}), "row 0, column 2: 275"},
        // Nothing to shoot at: won before the first shot.
        {LevelText({}, "<Row0>10,10</Row0>"), "no bubbles"},
        {LevelText({"170,170"}), "no bubbles"},
        // Star targets that do not rise.
        {LevelText({"10"}).replace(LevelText({"10"}).find("<Star2>1000"), 11, "<Star2>500"),
         "<Star2> (500) is not above <Star1> (500)"},
        {LevelText({"10"}).replace(LevelText({"10"}).find("<Star3>1500"), 11, "<Star3>900"),
         "<Star3> (900) is not above <Star2> (1000)"},
    };
    // Each case gets a new record and a new capture, so neither a message nor a value from the
    // case before can satisfy the checks.
    for (const Case& c : cases) {
        Debug::Capture capture;
        MapData map;
        EXPECT_FALSE(map.LoadFromText(c.text, "levels/Level7")) << c.text;
        EXPECT_NE(map.loadError().find("levels/Level7"), std::string::npos) << map.loadError();
        EXPECT_NE(map.loadError().find(c.reason), std::string::npos) << map.loadError();
        EXPECT_TRUE(capture.contains(Debug::Level::Error, "levels/Level7")) << c.text;
        // Still the values of a new record: nothing read before the fault was found may show, not
        // even when the rows themselves were good.
        EXPECT_FALSE(map.BubbleData) << c.text;
        EXPECT_FALSE(map.Targets) << c.text;
        EXPECT_EQ(map.MapSizeY, 0);
        EXPECT_FALSE(map.isStartWithLeft);
    }
}

TEST(MapData, SizeIsBounded) {
    std::vector<std::string> deepest(MapData::MAX_ROWS, "10,170,20,30,40,50,60,10,20");
    MapData deep;
    ASSERT_TRUE(deep.LoadFromText(LevelText(deepest), "deepest")) << deep.loadError();
    // Each row has nine cells, the most allowed, and one of them is 170 and makes no entry, which
    // leaves eight.
    EXPECT_EQ(deep.BubbleData->size(), size_t(MapData::MAX_ROWS) * 8);

    std::vector<std::string> tooDeep(MapData::MAX_ROWS + 1, "10");
    // An XML comment adds nothing to the level, so this text is refused for its length alone.
    std::string padding = "<!--" + std::string(MapData::MAX_TEXT_BYTES, ' ') + "-->";
    // The row limit is checked on the number in <Row>, so 10000 is refused although no rows
    // follow. Cells count towards the nine even when empty. The row with 3400000 commas breaks the
    // cell limit as well, but the size of the text is reported, so that check comes first.
    const std::pair<std::string, std::string> cases[] = {
        {LevelText(tooDeep), "<Row> is 201; a level has at most 200 rows"},
        {"<Game><Row>10000</Row></Game>", "<Row> is 10000"},
        {LevelText({"10,20,30,40,50,60,10,20,30,40"}), "<Row0> has more than 9 cells"},
        {LevelText({"10", "170,170,170,170,170,170,170,170,170,170"}), "<Row1> has more than 9 cells"},
        {LevelText({"10" + std::string(3400000, ',')}), "bytes; at most 1048576"},
        {LevelText({"10"}, padding), "bytes; at most 1048576"},
    };
    for (const auto& [text, reason] : cases) {
        MapData map;
        EXPECT_FALSE(map.LoadFromText(text, "levels/Level9"));
        EXPECT_NE(map.loadError().find(reason), std::string::npos) << map.loadError();
    }
}

TEST(MapData, LoadDataReadsTheNamedResourceAndReportsAMissingOne) {
    auto folder = std::filesystem::temp_directory_path() / ("bp_mapdata_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "levels");
    std::ofstream(folder / "levels" / "Level3") << LevelText({"10,20"});
    // The root is shared by the whole program. Only EXPECT checks follow, so a failed one does not
    // leave the test before the root is put back.
    std::string previousRoot = Resources::Root();
    Resources::SetRoot(folder.string());

    MapData map;
    EXPECT_TRUE(map.LoadData(3));
    EXPECT_EQ(map.BubbleData->size(), 2u);
    Debug::Capture capture;
    MapData missing;
    EXPECT_FALSE(missing.LoadData(4));
    EXPECT_NE(missing.loadError().find("levels/Level4"), std::string::npos);
    EXPECT_TRUE(capture.contains(Debug::Level::Error, "levels/Level4"));
    // A file too large is refused by its size, before it is read.
    std::ofstream(folder / "levels" / "Level5")
        << LevelText({"10"}, std::string(MapData::MAX_TEXT_BYTES, ' '));
    MapData huge;
    EXPECT_FALSE(huge.LoadData(5));
    EXPECT_NE(huge.loadReason().find("bytes; at most"), std::string::npos) << huge.loadReason();
    // A link to a device reports no size; reading it never ended.
    std::filesystem::create_symlink("/dev/zero", folder / "levels" / "Level6");
    MapData endless;
    EXPECT_FALSE(endless.LoadData(6));
    EXPECT_NE(endless.loadReason().find("the most that is read"), std::string::npos) << endless.loadReason();

    Resources::SetRoot(previousRoot);
    // Removes the link to the device but does not follow it.
    std::filesystem::remove_all(folder);
}

TEST(MapData, EndlessRecordHasNoDataAndNoTargets) {
    MapData map;
    map.LoadEndlessMapData();
    // The one field that differs from a new record, where it is false.
    EXPECT_TRUE(map.isStartWithLeft);
    EXPECT_EQ(map.MapSizeY, 0);
    EXPECT_FALSE(map.BubbleData);
    EXPECT_FALSE(map.Targets);
    EXPECT_EQ(map.Moves, 0);
}

}  // namespace
