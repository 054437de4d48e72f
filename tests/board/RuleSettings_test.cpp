// The differences of a board variant are settings of the one set of rules: each setting, turned
// the endless board's way on a puzzle board, changes exactly the rule it names.
#include <gtest/gtest.h>

#include "ScenarioBoard.h"

namespace {

// The scenario's steps, open to the cases of the table.
class RuleSettings : public ScenarioTest {
  public:
    using ScenarioTest::At;
    using ScenarioTest::board;
    using ScenarioTest::dropped;
    using ScenarioTest::Fresh;
    using ScenarioTest::settings;
    using ScenarioTest::Settle;
    using ScenarioTest::Shoot;
    using ScenarioTest::Start;
};

TEST_F(RuleSettings, EachSettingChangesTheRuleItNames) {
    struct Case {
        const char* name;
        void (*set)(BoardRuleSettings&);
        // Runs the case on a started board; true when the variant's rule was applied.
        bool (*variant)(RuleSettings&);
    };
    const Case cases[] = {
        {"thunder bubbles stay out of colour groups",
         [](BoardRuleSettings& r) { r.thunderJoinsGroups = false; },
         [](RuleSettings& t) {
             t.Start({"13,10,10"});  // a red thunder bubble, then two reds
             t.Shoot(4, 0, 1);
             t.Settle();
             // In the group the thunder bubble fires row 0 and everything pops; kept out, it stays.
             return t.At(1, 0) != nullptr;
         }},
        {"landing cells are not clamped to the grid", [](BoardRuleSettings& r) { r.clampCells = false; },
         [](RuleSettings& t) {
             t.Start({"10"});
             auto cell = t.board->CellFromLocal(t.board->CellPosition(10, 2));
             return cell == std::pair<int, int>{10, 2};
         }},
        {"the drop check hangs everything from the configured top row",
         [](BoardRuleSettings& r) { r.topRow = -1; },
         [](RuleSettings& t) {
             t.Start({"30,10,10", "20,20"});
             t.Shoot(3, -1, 2);  // pops row -1, the top row of this variant
             t.Settle();
             return t.board->_bubbleList.empty() && t.dropped.size() == 3;
         }},
        {"bubbles above a height do not count for contact",
         [](BoardRuleSettings& r) { r.ignoreAboveY = -100; },
         [](RuleSettings& t) {
             t.Start({"10"});
             Vector3 at = t.board->transform().TransformPoint(t.board->CellPosition(1, 0));
             return !t.board->MeetAnyBubble(at, false, nullptr);
         }},
        {"a shot past the top row lands only on contact",
         [](BoardRuleSettings& r) { r.landAboveTopRow = false; },
         [](RuleSettings& t) {
             t.Start({"10"});
             t.board->UpdateBoardedBubbles();
             Vector3 above =
                 t.board->transform().position() + Vector3{3 * t.board->playField.BUBBLE_RADIUS, 1, 0};
             Bubble* shot = t.board->CreateBubbleAt(5, -6, 2, 0);
             t.board->RemoveFromList(shot);
             return !BubbleBoard::Rules::ShotLands(*t.board, above, shot);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool variant : {false, true}) {
            SCOPED_TRACE(variant ? "variant" : "puzzle");
            Fresh();
            // The setting is made before the board exists, as a variant's template would.
            settings = BoardRuleSettings{};
            if (variant) c.set(settings);
            EXPECT_EQ(c.variant(*this), variant);
        }
    }
}

}  // namespace
