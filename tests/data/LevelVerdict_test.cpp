/*
 * Checks how bot games are turned into a verdict on a level, and how a player's own levels are
 * kept on disk. ParseBotLine and LastBotGame turn printed lines into BotGame records, the two
 * Propose functions derive shots and star targets from them, and Judge sums everything up in one
 * line of text. The OwnLevels tests save, load, import, rename and remove levels by name, and
 * watch that the stars and best scores in ProgressStore follow the name.
 */
#include "data/LevelVerdict.h"

#include <gtest/gtest.h>

#include "PlayerPrefsTestSupport.h"
#include "data/OwnLevels.h"
#include "data/ProgressStore.h"
#include "platform/Files.h"

namespace {

using LevelVerdict::BotGame;

TEST(LevelVerdict, ReadsTheBotsLinesAndNothingElse) {
    auto won = LevelVerdict::ParseBotLine("level 1000: won score 2450 shots 7 of 20 stars 2");
    ASSERT_TRUE(won);
    EXPECT_TRUE(won->won);
    EXPECT_EQ(won->score, 2450);
    EXPECT_EQ(won->shotsUsed, 7);
    EXPECT_EQ(won->shotsGiven, 20);
    // The part with the stars is missing here, so it is optional in the line.
    auto lost = LevelVerdict::ParseBotLine("level 3: lost score 80 shots 20 of 20");
    ASSERT_TRUE(lost);
    EXPECT_FALSE(lost->won);
    // None of these has the full form of the lines above. Each must give an empty result rather
    // than a game with made-up numbers.
    for (const char* line : {"", "level x: won score 1 shots 1", "endless: lost at level 2 score 5 shots 3",
                             "level 3: drew score 1 shots 1", "level 3: won score shots 1"})
        EXPECT_FALSE(LevelVerdict::ParseBotLine(line)) << line;
    // Takes the whole output of a run and has to find the bot's line among the others.
    auto last = LevelVerdict::LastBotGame("[info] start\nlevel 1: lost score 5 shots 2 of 2\nbye\n");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->score, 5);
    EXPECT_FALSE(LevelVerdict::LastBotGame("nothing here\n"));
}

TEST(LevelVerdict, CountsWinsAndShotsLeftAndProposesByTheTuningRule) {
    // Each game is won or lost, score, shots used, shots given. The won ones leave 20 - 6 = 14, 20
    // - 10 = 10 and 20 - 8 = 12 shots, whose median is the 12 in the verdict line. Counting the
    // lost game with its 0 left would make it 11.
    std::vector<BotGame> own = {
        {true, 2000, 6, 20}, {true, 2600, 10, 20}, {false, 300, 20, 20}, {true, 3100, 8, 20}};
    // Games played with 60 shots, so that the shots used show what the level takes and not what it
    // allows. They are 6, 9 and 12; the median 9 divided by 0.56 is about 16.1, which is rounded
    // up to 17.
    std::vector<BotGame> plenty = {{true, 2100, 6, 60}, {true, 2000, 9, 60}, {true, 2500, 12, 60}};
    std::optional<int> shots = LevelVerdict::ProposeShots(120, plenty);
    // Median 9 at the last level's share of 0.56 -> 17, above the most (12).
    ASSERT_EQ(shots, 17);
    auto stars = LevelVerdict::ProposeStars(own);
    ASSERT_TRUE(stars);
    // The third target is the best won score, 3100. The lost game's 300 plays no part, or the
    // first target could not be as high as 1400.
    EXPECT_EQ(*stars, (std::array<int, 3>{1400, 2250, 3100}));
    LevelVerdict::Verdict verdict = LevelVerdict::Judge(own, shots, stars);
    EXPECT_EQ(verdict.Line(),
              "judge: won 3 of 4 seeds, shots left median 12, proposed shots 17 stars 1400 2250 3100");

    std::vector<BotGame> lost = {{false, 100, 20, 20}, {false, 50, 20, 20}};
    // Without a won game there is nothing to measure, so the result is empty and not a number that
    // looks like advice.
    EXPECT_FALSE(LevelVerdict::ProposeShots(60, lost));
    LevelVerdict::Verdict never = LevelVerdict::Judge(lost, std::nullopt, std::nullopt);
    EXPECT_TRUE(never.neverWon());
    EXPECT_EQ(never.Line(),
              "judge: won 0 of 2 seeds, never won, not won with plenty of shots either: nothing to propose");
}

// Gives these tests a suite name of their own on top of the preferences fixture, because the
// levels' progress is stored in PlayerPrefs.
class OwnLevelShelf : public PlayerPrefsTest {};

TEST_F(OwnLevelShelf, SavesListsNamesAndImportsThroughTheReader) {
    EXPECT_TRUE(OwnLevels::List().empty());
    EditableLevel level;
    std::string why;
    // Save asks the level for its problem first, so a board without bubbles never becomes a file,
    // and the reason is passed on word for word.
    EXPECT_FALSE(OwnLevels::Save("empty", level, why));
    EXPECT_EQ(why, "the level has no bubbles");
    level.Place(0, 1, 10);
    EXPECT_FALSE(OwnLevels::Save("../escape", level, why));
    ASSERT_TRUE(OwnLevels::Save("level", level, why)) << why;
    EXPECT_EQ(OwnLevels::FreeName("level"), "level-2");
    // Each run of characters a name may not have becomes one dash: the two blanks, the single
    // blank, and "!." together.
    EXPECT_EQ(OwnLevels::NameFrom("My  best level!.xml"), "My-best-level-xml");
    // Nothing usable is left of this one, so a fixed name steps in.
    EXPECT_EQ(OwnLevels::NameFrom("???"), "level");
    EXPECT_EQ(OwnLevels::Title("my-best_level"), "my best level");

    // The file is called "level" and that name is taken, so the import goes to the next free name
    // instead of replacing the level.
    auto imported = OwnLevels::Import(OwnLevels::PathOf("level"), why);
    ASSERT_TRUE(imported) << why;
    EXPECT_EQ(*imported, "level-2");
    EXPECT_EQ(OwnLevels::List(), (std::vector<std::string>{"level", "level-2"}));
    auto loaded = OwnLevels::Load("level-2", why);
    ASSERT_TRUE(loaded) << why;
    EXPECT_TRUE(loaded->SameLevel(level));

    EXPECT_FALSE(OwnLevels::Import("/nonexistent/file.xml", why));
    EXPECT_EQ(OwnLevels::List().size(), 2u) << "a refused import writes nothing";
    EXPECT_TRUE(OwnLevels::Remove("level"));
    EXPECT_EQ(OwnLevels::List(), (std::vector<std::string>{"level-2"}));
}

// A name the player types is checked before it reaches the file system; a renamed level keeps its
// stars and best, a removed one leaves none for the next level of its name.
TEST_F(OwnLevelShelf, RenamesAndRemovesWithTheirProgressAndRefusesUnsafeOrTakenNames) {
    EditableLevel level;
    level.Place(0, 1, 10);
    std::string why;
    ASSERT_TRUE(OwnLevels::Save("first", level, why)) << why;
    ASSERT_TRUE(OwnLevels::Save("Second", level, why)) << why;
    ProgressStore::SetOwnLevelStars("first", 3);
    ProgressStore::SetOwnLevelHighScore("first", 4200);

    using OwnLevels::NameTrouble;
    // The second argument of CheckName is the level's present name. "Second" exists, so "second"
    // and "SECOND" are taken whatever their capitals, while "First" is allowed because it clashes
    // only with the level being renamed.
    struct Case {
        std::string name;
        NameTrouble trouble;
    };
    for (const Case& c : {Case{"", NameTrouble::Empty}, Case{std::string(33, 'a'), NameTrouble::TooLong},
                          Case{"../first", NameTrouble::NotALetter}, Case{"a/b", NameTrouble::NotALetter},
                          Case{"second", NameTrouble::Taken}, Case{"SECOND", NameTrouble::Taken},
                          Case{"First", NameTrouble::None}, Case{"my-best_1", NameTrouble::None}})
        EXPECT_EQ(OwnLevels::CheckName(c.name, "first"), c.trouble) << c.name;

    EXPECT_FALSE(OwnLevels::Rename("first", "../../escape", why));
    EXPECT_FALSE(OwnLevels::Rename("first", "second", why)) << "it would take the other level's place";
    EXPECT_FALSE(OwnLevels::Rename("missing", "third", why));
    // The three refused calls changed nothing. Capitals sort before small letters, which puts
    // "Second" in front.
    EXPECT_EQ(OwnLevels::List(), (std::vector<std::string>{"Second", "first"}));

    ASSERT_TRUE(OwnLevels::Rename("first", "my-best", why)) << why;
    EXPECT_EQ(OwnLevels::List(), (std::vector<std::string>{"Second", "my-best"}));
    EXPECT_TRUE(OwnLevels::Load("my-best", why)) << why;
    EXPECT_EQ(ProgressStore::OwnLevelStars("my-best", ProgressStore::Read::Peek), 3);
    EXPECT_EQ(ProgressStore::OwnLevelHighScore("my-best", ProgressStore::Read::Peek), 4200);
    // The progress is moved, not copied: a key left behind would hand its stars to the next level
    // called "first".
    EXPECT_FALSE(Utilities::PlayerPrefs::HasKey(ProgressStore::OwnLevelStarKey("first")));
    // Ignoring capitals, the new name equals the old one, so the test for taken names must leave
    // out the level itself.
    ASSERT_TRUE(OwnLevels::Rename("my-best", "My-Best", why)) << "only its capitals change: " << why;

    EXPECT_TRUE(OwnLevels::Remove("My-Best"));
    EXPECT_FALSE(Files::Exists(OwnLevels::PathOf("My-Best")));
    EXPECT_FALSE(Utilities::PlayerPrefs::HasKey(ProgressStore::OwnLevelStarKey("My-Best")));
    ASSERT_TRUE(OwnLevels::Save("My-Best", level, why)) << why;
    EXPECT_EQ(ProgressStore::OwnLevelStars("My-Best", ProgressStore::Read::Peek), 0)
        << "a new level of the old name starts without stars";
}

}  // namespace
