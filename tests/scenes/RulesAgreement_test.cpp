// The game and the bot's simulator run one set of board rules: over a long series of real shots
// on shipped levels, thrown through the pointer, each shot lands in the cell the simulator
// predicted and pops, drops, flies through and swallows what it predicted.
#include <cstdio>
#include <string>

#include "GameSceneTestSupport.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/ShotSimulator.h"
#include "platform/Resources.h"

namespace {

using Landing = ShotSimulator::Landing;

// What the game's event log says one shot did.
struct Seen {
    bool attached = false, leftField = false, swallowed = false;
    int column = 0, row = 0;
    int popped = 0, dropped = 0, passed = 0, lostShots = 0;
};

Seen ReadLog(size_t from) {
    Seen seen;
    const auto& lines = EventLog::Lines();
    for (size_t i = from; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        int kind = 0;
        if (line.find(" attach ") != std::string::npos) {
            seen.attached =
                std::sscanf(line.c_str(), "%*d attach %d at %d %d", &kind, &seen.column, &seen.row) == 3;
        } else if (line.find(" pop ") != std::string::npos) {
            // Passed bubbles logged after the attach lay under the landed shot and pop as it
            // settles (the simulator's Resolve runs that same rule); the landing's own list holds
            // only the ones flown through before it.
            const bool passed = line.find(" passed") != std::string::npos;
            if (!passed)
                ++seen.popped;
            else if (!seen.attached)
                ++seen.passed;
        } else if (line.find(" drop ") != std::string::npos) {
            ++seen.dropped;
        } else if (line.find(" swallowed ") != std::string::npos) {
            seen.swallowed = true;
        } else if (line.find(" shot lost") != std::string::npos) {
            ++seen.lostShots;
        } else if (line.find(" shot left the field") != std::string::npos) {
            seen.leftField = true;
        }
    }
    return seen;
}

long Key(const Landing& l) {
    return long(l.kind) * 100000000L + long(l.column) * 1000000L + long(-l.row) * 1000L +
           long(l.passed.size());
}

class RulesAgreement : public GameScene {
  protected:
    void SetUp() override {
        GameScene::SetUp();
        root_ = Resources::Root();
        Resources::SetRoot(BP_SOURCE_ASSETS);
        GlobalData::LoadLevelData();
    }
    void TearDown() override {
        GameScene::TearDown();
        Resources::SetRoot(root_);
    }

    // Every bubble rests in its cell and nothing is left to process: the next shot meets the
    // board the simulator reads.
    static bool Still() {
        BubbleBoard* b = board();
        if (!b || b->needUpdateMoving || b->needUpdateBoard || !game()->KillList.empty() ||
            !game()->DropList.empty())
            return false;
        for (const Ref<Bubble>& entry : b->_bubbleList) {
            const Bubble* bubble = entry.get();
            if (!bubble) continue;
            Vector3 rest = b->CellPosition(bubble->_positionX, bubble->_positionY);
            Vector3 at = bubble->transform().localPosition();
            if (at.x != rest.x || at.y != rest.y) return false;
        }
        return true;
    }

  private:
    std::string root_;
};

TEST_F(RulesAgreement, RealShotsLandPopAndDropAsTheSimulatorPredicts) {
    // Level 57 holds many transparent and coin bubbles, so that some shots fly through.
    const int levels[] = {1, 13, 16, 40, 57, 77, 105, 108, 110, 120};
    constexpr int kShots = 1000, kShotsPerGame = 40;
    int shots = 0, attached = 0, popping = 0, dropping = 0, passing = 0, games = 0;
    unsigned pick = 12345;
    for (int round = 0; shots < kShots && round < 20; ++round) {
        for (int level : levels) {
            if (shots >= kShots) break;
            SCOPED_TRACE("level " + std::to_string(level));
            World::Get().Reset();
            EventLog::Clear();
            StartLevel(level);
            ++games;
            auto* bot = game()->gameObject()->AddComponent<AutoPlayer>();
            bot->game = game();
            bot->setEnabled(false);  // only its fan of aims is used
            for (int shot = 0; shot < kShotsPerGame && shots < kShots; ++shot) {
                if (!RunUntil([] { return game()->gameEnded || (ReadyToShoot() && Still()); }, 1200)) {
                    ADD_FAILURE() << "the board never came to rest";
                    return;
                }
                if (game()->gameEnded) break;
                record()->RemainBubbleShoot = 99;  // the level ends by its rules, not for want of shots

                const ShotSimulator sim = ShotSimulator::FromBoard(*board());
                Bubble* bullet = game()->_loadedBubble.get();
                const int kind = bullet->ID;
                const Vector3 from = bullet->transform().position();
                const std::vector<AutoPlayer::Aim> fan = bot->Fan();
                ASSERT_GT(fan.size(), 10u);
                // An aim whose neighbours land alike, so that no aim sits on the edge between cells.
                pick = pick * 1103515245u + 12345u;
                size_t i = 1 + (pick >> 8) % (fan.size() - 2);
                Landing landing;
                for (size_t tries = 0; tries < fan.size(); ++tries, i = 1 + i % (fan.size() - 2)) {
                    landing = sim.Fly(from, fan[i].velocity);
                    if (Key(sim.Fly(from, fan[i - 1].velocity)) == Key(landing) &&
                        Key(sim.Fly(from, fan[i + 1].velocity)) == Key(landing))
                        break;
                }
                const ShotSimulator::Outcome predicted = sim.Resolve(landing, kind);

                const size_t logged = EventLog::Lines().size();
                const AutoPlayer::Aim aim = fan[i];
                TouchAt([p = aim.press] { Input::MouseDown(0, p); });
                TouchAt([p = aim.release] { Input::MouseMove(p); });
                TouchAt([p = aim.release] { Input::MouseUp(0, p); });
                ASSERT_TRUE(RunUntil(
                    [] { return game()->_flyingBubbles.empty() && (Still() || game()->gameEnded); }, 1200));
                Frames(2);
                ++shots;

                const Seen seen = ReadLog(logged);
                const std::string what = "shot " + std::to_string(shots) + " of kind " +
                                         std::to_string(kind) + " at " + EventLog::Number(aim.degrees) +
                                         " degrees";
                if (landing.kind == Landing::Kind::LeftField) {
                    EXPECT_FALSE(seen.attached) << what;
                    EXPECT_TRUE(seen.leftField) << what;
                    continue;
                }
                ASSERT_TRUE(seen.attached) << what;
                ++attached;
                EXPECT_EQ(seen.column, landing.column) << what;
                EXPECT_EQ(seen.row, landing.row) << what;
                EXPECT_EQ(seen.passed, int(landing.passed.size())) << what;
                EXPECT_EQ(seen.swallowed, predicted.swallowed) << what;
                EXPECT_EQ(seen.lostShots, predicted.lostShots) << what;
                if (predicted.won) {
                    // A freed dragon drops the whole board; the simulator only says the level is won.
                    EXPECT_TRUE(RunUntil([] { return game()->gameEnded; }, 300)) << what;
                    EXPECT_EQ(game()->state.rules.outcome, GameplayController::Outcome::Won) << what;
                    break;
                }
                EXPECT_EQ(seen.popped, predicted.popped) << what;
                EXPECT_EQ(seen.dropped, predicted.dropped) << what;
                popping += seen.popped > 0;
                dropping += seen.dropped > 0;
                passing += seen.passed > 0;
                if (HasFailure()) return;
            }
        }
    }
    EXPECT_GE(shots, kShots);
    // The series is only a check if the shots did something.
    EXPECT_GT(attached, kShots * 9 / 10);
    EXPECT_GT(popping, 100);
    EXPECT_GT(dropping, 20);
    EXPECT_GT(passing, 5);
    std::printf("%d shots in %d games: %d popped, %d dropped, %d flew through\n", shots, games, popping,
                dropping, passing);
}

}  // namespace
