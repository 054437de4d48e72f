/*
 * Checks the level editor's board and the rule for shots and stars by comparing plain numbers. An
 * EditableLevel starts empty, is changed by calls that return whether anything changed, and keeps
 * those changes for Undo and Redo. The tests on files send a level out through ToText and back
 * through FromText, and two of them also through MapData, so that the editor and the game's reader
 * must agree on one text. The last test needs no board and feeds shot counts and scores straight
 * to LevelTargets.
 */
#include "data/EditableLevel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/LevelTargets.h"
#include "data/MapData.h"

namespace {

// One cell of every kind a level may hold, each with the special codes it can carry.
const int kEveryKind[] = {
    10,  20,  30,  40,  50,  60,        // the six colours
    11,  22,  33,  44,  51,             // ice, two layers, thunder, thunder under ice
    70,  80,  90,  100, 110, 120,       // spreading, one of each colour
    130, 140, 150, 160, 180, 190, 200,  // lockers, monsters, black hole, transparent, coin
    210, 220, 230, 240, 250,            // the caged birds
};

// Lays the 29 values out eight to a row from column 1, since eight is all that a shifted row
// holds. The last value has i = 28 and lands at row 28 / 8 = 3, column 28 % 8 + 1 = 5, so the
// level has four rows. The check is an EXPECT because a failed ASSERT returns without a value,
// which a function returning a level cannot do.
EditableLevel LevelOfEveryKind() {
    EditableLevel level;
    int i = 0;
    for (int value : kEveryKind) {
        const int row = i / 8, column = i % 8 + 1;
        EXPECT_TRUE(level.Place(row, column, value)) << value;
        ++i;
    }
    return level;
}

TEST(EditableLevel, PlacesAndErasesCellsGrowingAndShrinkingTheBoard) {
    EditableLevel level;
    EXPECT_EQ(level.rows(), 0);
    EXPECT_TRUE(level.Place(3, 2, 40));
    EXPECT_EQ(level.rows(), 4) << "rows are added down to the placed bubble";
    EXPECT_EQ(level.Cell(3, 2), 40);
    EXPECT_FALSE(level.Place(3, 2, 40)) << "the same bubble again changes nothing";
    EXPECT_TRUE(level.Place(3, 2, 11));
    EXPECT_EQ(level.Cell(3, 2), 11);
    EXPECT_TRUE(level.Place(0, 9, 10)) << "a left-aligned row has nine cells";
    EXPECT_FALSE(level.Place(1, 9, 10)) << "a shifted row has eight";
    EXPECT_FALSE(level.Place(0, 0, 10));
    EXPECT_FALSE(level.Place(EditableLevel::MaxRows(), 1, 10)) << "past the reader's row limit";
    // The last row allowed. Placing here stretches the board to its full height, so the erase
    // below has to shrink it back to the four rows that the bubble at row 3 still holds up.
    EXPECT_TRUE(level.Place(EditableLevel::MaxRows() - 1, 1, 10));
    EXPECT_EQ(level.rows(), EditableLevel::MaxRows());
    // The cell is empty and within the board, so each refusal comes from the value alone.
    for (int value : {0, 170, 260, 270, 280, 15, -10}) EXPECT_FALSE(level.Place(0, 1, value)) << value;

    EXPECT_TRUE(level.Erase(EditableLevel::MaxRows() - 1, 1));
    EXPECT_EQ(level.rows(), 4) << "empty rows at the bottom go";
    EXPECT_FALSE(level.Erase(2, 2)) << "nothing to erase";
    // Only the bubble at row 0, column 9 is left after this, which keeps one row.
    EXPECT_TRUE(level.Erase(3, 2));
    EXPECT_EQ(level.rows(), 1);
}

TEST(EditableLevel, FillsAndClearsARowOnlyWhereBubblesFit) {
    EditableLevel level;
    EXPECT_TRUE(level.FillRow(1, 30));
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(level.Cell(1, c), 30);
    EXPECT_EQ(level.Cell(1, 9), 0);
    EXPECT_EQ(level.BubbleCount(), 8);
    EXPECT_FALSE(level.FillRow(1, 30));
    EXPECT_TRUE(level.FillRow(0, 20));
    // Eight cells of row 1 and nine of row 0. Clearing row 1 takes its eight away again and, as it
    // was the last row, removes it from the board.
    EXPECT_EQ(level.BubbleCount(), 17);
    EXPECT_TRUE(level.ClearRow(1));
    EXPECT_EQ(level.BubbleCount(), 9);
    EXPECT_EQ(level.rows(), 1);
}

TEST(EditableLevel, UndoAndRedoWalkEveryKindOfEditBackAndForth) {
    EditableLevel level;
    // Five edits, each through a different call. The undo steps below meet them in reverse: erase,
    // targets, shots, row, single cell.
    level.Place(0, 1, 10);
    level.FillRow(1, 20);
    level.SetShots(31);
    level.SetTargets({500, 900, 1500});
    level.Erase(0, 1);
    // Copied before the first undo, as the state the redo loop must reach again.
    const EditableLevel last = level;

    ASSERT_TRUE(level.Undo());
    EXPECT_EQ(level.Cell(0, 1), 10);
    ASSERT_TRUE(level.Undo());
    // These targets, and the 20 shots one step later, are what a new level starts with.
    EXPECT_EQ(level.targets(), (std::array<int, 3>{1000, 2000, 3000}));
    ASSERT_TRUE(level.Undo());
    EXPECT_EQ(level.shots(), 20);
    ASSERT_TRUE(level.Undo());
    EXPECT_EQ(level.rows(), 1);
    ASSERT_TRUE(level.Undo());
    EXPECT_EQ(level.rows(), 0);
    EXPECT_FALSE(level.Undo());
    // SameLevel leaves the history out: this level has five steps to redo, the new one has none.
    EXPECT_TRUE(level.SameLevel(EditableLevel()));

    while (level.Redo()) {
    }
    EXPECT_TRUE(level.SameLevel(last));

    level.Undo();
    EXPECT_TRUE(level.CanRedo());
    level.Place(5, 5, 60);
    EXPECT_FALSE(level.CanRedo()) << "a new edit drops what was undone";
    // Zero is refused by the setters themselves. Targets that merely fail to rise are accepted by
    // SetTargets and only reported by Problem.
    EXPECT_FALSE(level.SetShots(0));
    EXPECT_FALSE(level.SetTargets({0, 1, 2}));
}

TEST(EditableLevel, AJoinedStrokeIsUndoneInOneStep) {
    EditableLevel level;
    level.Place(0, 1, 10);
    level.Place(0, 2, 20);
    // Merges the edit just made into the one before it. Joining after each further bubble folds
    // all three into a single step.
    level.JoinLastEdit();
    level.Place(0, 3, 30);
    level.JoinLastEdit();
    ASSERT_TRUE(level.Undo());
    EXPECT_EQ(level.BubbleCount(), 0);
    EXPECT_FALSE(level.CanUndo());
    ASSERT_TRUE(level.Redo());
    EXPECT_EQ(level.BubbleCount(), 3);
}

TEST(EditableLevel, UndoKeepsOnlyTheLastEdits) {
    EditableLevel level;
    // Alternating 10 and 11 makes each call a real change, the first one too, because a new level
    // has 20 shots. Twenty edits more than the limit are made, and the oldest twenty must be gone.
    for (size_t i = 0; i < EditableLevel::UNDO_DEPTH + 20; ++i) level.SetShots(int(i % 2) + 10);
    size_t undone = 0;
    while (level.Undo()) ++undone;
    EXPECT_EQ(undone, EditableLevel::UNDO_DEPTH);
}

TEST(EditableLevel, SavedLevelLoadsBackCellForCellWithEverySpecialAndTheBirds) {
    EditableLevel level = LevelOfEveryKind();
    level.Place(7, 4, 130);  // a gap of empty rows above it stays
    level.SetShots(42);
    level.SetTargets({1250, 2600, 4100});
    // An empty text means the level can be saved, so a failure further down belongs to the round
    // trip and not to the board.
    ASSERT_EQ(level.Problem(), "");

    std::string reason;
    auto loaded = EditableLevel::FromText(level.ToText(), "saved", reason);
    ASSERT_TRUE(loaded) << reason;
    ASSERT_EQ(loaded->rows(), level.rows());
    for (int r = 0; r < level.rows(); ++r)
        for (int c = 1; c <= EditableLevel::COLUMNS; ++c)
            EXPECT_EQ(loaded->Cell(r, c), level.Cell(r, c)) << "row " << r << " column " << c;
    EXPECT_EQ(loaded->shots(), 42);
    EXPECT_EQ(loaded->targets(), (std::array<int, 3>{1250, 2600, 4100}));
    EXPECT_TRUE(loaded->SameLevel(level));
    EXPECT_FALSE(loaded->CanUndo()) << "an opened level starts a fresh history";

    // The same text in the game's own reader: every placed bubble is an entry of the record.
    MapData record;
    ASSERT_TRUE(record.LoadFromText(level.ToText(), "saved"));
    EXPECT_EQ(int(record.BubbleData->size()), level.BubbleCount());
}

// The reader keeps its old rule that the text "220" is a monster; the editor's bird of kind 22
// must not turn into one on the way through a file.
TEST(EditableLevel, APlainBirdOfKind22StaysABirdThroughAFile) {
    EditableLevel level;
    ASSERT_TRUE(level.Place(0, 2, 220));
    ASSERT_TRUE(level.Place(0, 3, 221));
    const std::string text = level.ToText();
    // The empty first cell is written as 170. Bird 220 gets a leading zero because the reader
    // compares the written text: "0220" is not "220", yet still has the number 220. 221 has no
    // such clash and is written plainly.
    EXPECT_NE(text.find("<Row0>170,0220,221,"), std::string::npos) << text;
    MapData record;
    ASSERT_TRUE(record.LoadFromText(text, "bird"));
    // The empty cell makes no entry, so entry 0 is the bird. Index 2 of an entry is its value,
    // after the column and the negated row.
    EXPECT_EQ((*record.BubbleData)[0][2], 220);
    std::string reason;
    auto loaded = EditableLevel::FromText(text, "bird", reason);
    ASSERT_TRUE(loaded) << reason;
    EXPECT_EQ(loaded->Cell(0, 2), 220);
    EXPECT_EQ(loaded->ToText(), text) << "saved again unchanged";
}

TEST(EditableLevel, ALevelTheReaderWouldRefuseSaysWhyAndOpensWithTheReadersReason) {
    EditableLevel level;
    EXPECT_EQ(level.Problem(), "the level has no bubbles");
    level.Place(0, 5, 10);
    level.SetTargets({3000, 2000, 4000});
    EXPECT_NE(level.Problem().find("star targets must rise"), std::string::npos) << level.Problem();

    std::string reason;
    EXPECT_FALSE(EditableLevel::FromText("<Game><Row>1</Row>", "broken", reason));
    EXPECT_NE(reason.find("not well-formed XML"), std::string::npos) << reason;
    // One byte over the limit. Spaces are no level either, but the size is what must be reported.
    EXPECT_FALSE(EditableLevel::FromText(std::string(MapData::MAX_TEXT_BYTES + 1, ' '), "huge", reason));
    EXPECT_NE(reason.find("bytes"), std::string::npos) << reason;
}

TEST(EditableLevel, EveryShippedLevelOpensAndSavesBackByteForByte) {
    for (int n = 1; n <= 120; ++n) {
        std::ifstream file(std::string(BP_SOURCE_ASSETS) + "/levels/Level" + std::to_string(n));
        std::stringstream text;
        // Copies the stream unformatted, so blanks and line ends stay in the text and the
        // comparison below covers them.
        text << file.rdbuf();
        std::string reason;
        auto level = EditableLevel::FromText(text.str(), "Level" + std::to_string(n), reason);
        ASSERT_TRUE(level) << n << ": " << reason;
        EXPECT_EQ(level->ToText(), text.str()) << "level " << n;
    }
}

// The rule the shipped levels' shots and stars came from, on figures of the generator's tables.
TEST(LevelTargets, ShotsAndStarsFollowTheBotsGames) {
    // The counts come unsorted. In order they are 3, 4, 5, 6, 7, 9, and with an even number of
    // them the median is the mean of the middle two, (5 + 6) / 2 = 5.5.
    const LevelTargets::ShotStats stats = LevelTargets::StatsOf({9, 3, 5, 4, 7, 6});
    EXPECT_DOUBLE_EQ(stats.median, 5.5);
    EXPECT_EQ(stats.p97, 9);
    EXPECT_EQ(stats.most, 9);
    EXPECT_EQ(LevelTargets::StatsOf({}).most, 0);
    // Level 13 of the catalog: median 7, p97 12, most 18 -> its 21 shots (7 at a share of 0.34).
    EXPECT_EQ(LevelTargets::ShotsFor(13, {7.0, 12, 18}), 21);
    // An early level's floor: two more than the bot's longest game.
    EXPECT_EQ(LevelTargets::ShotsFor(13, {7.0, 12, 24}), 26);
    // Level 100: median 18.5 at a share of 0.52 -> 36, above its p97 of 31.
    EXPECT_EQ(LevelTargets::ShotsFor(100, {18.5, 31, 37}), 36);
    EXPECT_EQ(LevelTargets::ShotsFor(60, {2.0, 3, 3}), 10) << "never fewer than ten";
    // Level 13's scores (worst 2580, best 4110) -> its stored 1850 / 2950 / 4100.
    EXPECT_EQ(LevelTargets::StarsFor(2580, 4110), (std::array<int, 3>{1850, 2950, 4100}));
    // Worst and best lie only 40 points apart, yet the targets still climb by 50 each, which puts
    // the third one above the best score of 120.
    EXPECT_EQ(LevelTargets::StarsFor(80, 120), (std::array<int, 3>{50, 100, 150})) << "always rising";
}

}  // namespace
