// The bot: its shot simulator lands where the game lands a shot given through the pointer, and
// left alone on the first level it wins through the same pointer a player uses.
#include "gameplay/AutoPlayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "GameSceneTestSupport.h"
#include "gameplay/ShotSimulator.h"
#include "platform/EventSystem.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"

namespace {

class Bot : public GameScene {
  protected:
    void SetUp() override {
        GameScene::SetUp();
        root_ = Resources::Root();
    }
    void TearDown() override {
        SetGameSceneAutoplay(false);
        GameScene::TearDown();
        Resources::SetRoot(root_);
    }

    // A level started and settled: a bullet ready and the board at rest.
    void Play(const std::vector<std::string>& rows) {
        InstallLevel(9, rows);
        StartLevel(9);
        ASSERT_TRUE(RunUntil([] { return ReadyToShoot() && !board()->needUpdateMoving; }));
        Frames(30);  // the landing ripple of the opening is over
    }

    // A bot that does not play, for its fan of aims.
    static AutoPlayer* Idle() {
        auto* bot = game()->gameObject()->AddComponent<AutoPlayer>();
        bot->game = game();
        bot->setEnabled(false);
        return bot;
    }

    static int LiveBubbles() {
        auto* list = board()->getBubbleList();
        return int(std::count_if(list->begin(), list->end(), [](const Ref<Bubble>& b) { return bool(b); }));
    }

    // The first event-log line since `from` that contains `what`, or "".
    static std::string LineWith(size_t from, const std::string& what) {
        const auto& lines = EventLog::Lines();
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(what) != std::string::npos) return lines[i];
        return "";
    }

    // A level as shipped, with the bot playing it.
    AutoPlayer* StartShippedLevel(int level) {
        Resources::SetRoot(BP_SOURCE_ASSETS);
        GlobalData::ClearLevelData();
        GlobalData::LoadLevelData();
        EXPECT_NE(GlobalData::FindLevel(level), nullptr) << GlobalData::LoadErrorText();
        SetGameSceneAutoplay(true);
        StartLevel(level);
        return game()->GetComponent<AutoPlayer>();
    }

  private:
    std::string root_;
};

// Which aim of the fan a case takes, judged by the simulator's own flight.
struct AimCase {
    const char* name;
    bool (*wanted)(const AutoPlayer::Aim&, const ShotSimulator::Landing&);
};

const std::vector<std::string> kRows = {
    "10,10,20,20,30,30,40,40,50",
    "20,30,30,170,170,40,50,50,170",
    "200,170,170,170,170,170,170,170,170",
};

}  // namespace

TEST_F(Bot, TheSimulatedShotLandsInTheCellTheGameGivesIt) {
    const AimCase cases[] = {
        {"straight up", [](const AutoPlayer::Aim& a,
                           const ShotSimulator::Landing&) { return std::fabs(a.degrees - 90) < 0.3f; }},
        {"off the left wall",
         [](const AutoPlayer::Aim& a, const ShotSimulator::Landing& l) {
             return l.bounces == 1 && a.velocity.x < 0 && a.degrees > 118 && a.degrees < 122;
         }},
        {"off the right wall",
         [](const AutoPlayer::Aim& a, const ShotSimulator::Landing& l) {
             return l.bounces == 1 && a.velocity.x > 0 && a.degrees > 58 && a.degrees < 62;
         }},
        {"twice off the walls",
         [](const AutoPlayer::Aim&, const ShotSimulator::Landing& l) {
             return l.bounces >= 2 && l.kind == ShotSimulator::Landing::Kind::Attached;
         }},
        {"through the coin bubble",
         [](const AutoPlayer::Aim&, const ShotSimulator::Landing& l) {
             return !l.passed.empty() && l.kind == ShotSimulator::Landing::Kind::Attached;
         }},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Reset();
        Play(kRows);
        AutoPlayer* bot = Idle();
        const ShotSimulator sim = ShotSimulator::FromBoard(*board());
        Bubble* bullet = game()->_loadedBubble.get();
        // Colour 3, so that the straight shot completes a group on the top row.
        bullet->SetBubbleColor(3, 0, false);
        const Vector3 from = bullet->transform().position();
        const int kind = bullet->ID;

        std::vector<AutoPlayer::Aim> fan = bot->Fan();
        ASSERT_GT(fan.size(), 200u) << "the fan covers the aiming range in half degrees";
        std::vector<std::pair<AutoPlayer::Aim, ShotSimulator::Landing>> matching;
        for (const AutoPlayer::Aim& aim : fan)
            if (auto landing = sim.Fly(from, aim.velocity); c.wanted(aim, landing))
                matching.push_back({aim, landing});
        ASSERT_FALSE(matching.empty());
        // The middle one of the aims that fit, away from any edge case.
        auto [aim, expected] = matching[matching.size() / 2];
        ASSERT_EQ(expected.kind, ShotSimulator::Landing::Kind::Attached);
        ShotSimulator after;
        const ShotSimulator::Outcome outcome = sim.Resolve(expected, kind, &after);
        if (std::string(c.name) == "straight up") {
            EXPECT_EQ(outcome.popped, 3) << "the shot and the two 3s above it";
        }

        size_t logged = EventLog::Lines().size();
        const Vector2 press = aim.press, release = aim.release;
        TouchAt([press] { Input::MouseDown(0, press); });
        TouchAt([release] { Input::MouseMove(release); });
        TouchAt([release] { Input::MouseUp(0, release); });
        ASSERT_TRUE(RunUntil([&] { return !LineWith(logged, " attach ").empty(); }, 600));
        std::string attach = LineWith(logged, " attach ");
        int shotKind = 0, column = 0, row = 0;
        ASSERT_EQ(std::sscanf(attach.c_str(), "%*d attach %d at %d %d", &shotKind, &column, &row), 3)
            << attach;
        EXPECT_EQ(shotKind, kind);
        EXPECT_EQ(column, expected.column) << attach;
        EXPECT_EQ(row, expected.row) << attach;
        EXPECT_EQ(!LineWith(logged, " passed").empty(), !expected.passed.empty());

        // What the landing pops and drops leaves the board the simulator expects.
        Frames(20);
        EXPECT_EQ(LiveBubbles(), int(after.BubblesLeft()));
    }
}

// The HUD's buttons have touch areas reaching into the field (the power button's grown one
// touches its lower left corner): the bot's finger must come down beside them, or its press
// opens a panel instead of aiming. Here the power button is moved onto the fan's presses.
TEST_F(Bot, ItsFingerNeverComesDownOnAHudButton) {
    Play(kRows);
    AutoPlayer* bot = Idle();
    std::vector<AutoPlayer::Aim> fan = bot->Fan();
    auto near = [](const std::vector<AutoPlayer::Aim>& aims, float degrees) {
        return std::min_element(aims.begin(), aims.end(), [degrees](const auto& a, const auto& b) {
            return std::fabs(a.degrees - degrees) < std::fabs(b.degrees - degrees);
        });
    };
    auto aimed = near(fan, 140);
    ASSERT_NE(aimed, fan.end());
    ASSERT_FALSE(EventSystem::TakesPressAt(aimed->press));
    GameObject* power = GameObject::Find("PowerButton");
    ASSERT_NE(power, nullptr);
    // The test's canvas is the screen's size, so a screen point is a canvas point.
    power->GetComponent<RectTransform>()->anchoredPosition = aimed->press;
    Frames(1);
    ASSERT_TRUE(EventSystem::TakesPressAt(aimed->press)) << "the button now sits under that press";

    std::vector<AutoPlayer::Aim> moved = bot->Fan();
    for (const AutoPlayer::Aim& aim : moved)
        EXPECT_FALSE(EventSystem::TakesPressAt(aim.press)) << aim.degrees << " degrees";
    auto again = near(moved, 140);
    ASSERT_NE(again, moved.end());
    EXPECT_NEAR(again->degrees, aimed->degrees, 0.3f) << "the aim is still there, pressed elsewhere";
}

// The bot's line gives the stars the game awarded and stored, not a count of its own from the
// score (which a late change of the score would lead astray).
TEST_F(Bot, ItsLineGivesTheStarsTheGameAwardedNotOnesALateScoreWouldReach) {
    AutoPlayer* bot = StartShippedLevel(96);  // its game here wins short of three stars
    ASSERT_NE(bot, nullptr);
    ASSERT_TRUE(RunUntil([bot] { return bot->finished() && game()->endSettled; }, 6000));
    ASSERT_EQ(game()->state.rules.outcome, GameplayController::Outcome::Won);
    const int awarded = game()->state.earnedStars;
    ASSERT_LT(awarded, 3) << "this game must leave a star to reach";
    GameManager::currentInstance->CurrentScore = GameManager::currentInstance->StarTargets[2];
    const std::string line = bot->Summary();
    const std::string stars = " stars " + std::to_string(awarded);
    ASSERT_GE(line.size(), stars.size());
    EXPECT_EQ(line.substr(line.size() - stars.size()), stars) << line;
}

TEST_F(Bot, LeftAloneOnTheFirstLevelItWinsThroughThePointer) {
    AutoPlayer* bot = StartShippedLevel(1);
    ASSERT_NE(bot, nullptr);
    // The bot may touch nothing but the pointer: the game's own touch handling does the rest.
    ASSERT_TRUE(RunUntil([bot] { return bot->finished(); }, 4000));
    EXPECT_EQ(game()->state.rules.outcome, GameplayController::Outcome::Won);
    EXPECT_GE(bot->shotsFired(), 1);
    EXPECT_EQ(bot->Summary().rfind("level 1: won score ", 0), 0u) << bot->Summary();

    // Every shot went where the bot expected it to.
    const auto& lines = EventLog::Lines();
    int aims = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        size_t at = lines[i].find(" expecting ");
        if (at == std::string::npos) continue;
        ++aims;
        std::string attach = LineWith(i, " attach ");
        ASSERT_FALSE(attach.empty());
        EXPECT_EQ(attach.substr(attach.find(" at ") + 4), lines[i].substr(at + 11)) << lines[i];
    }
    EXPECT_EQ(aims, bot->shotsFired());
}

TEST_F(Bot, APauseInTheMiddleOfAPressCallsItOffAndTheBotCarriesOn) {
    AutoPlayer* bot = StartShippedLevel(1);
    ASSERT_NE(bot, nullptr);
    ASSERT_TRUE(RunUntil([] { return Input::GetMouseButton(0); }, 1200)) << "the bot never pressed";
    game()->gamePaused = true;
    Frames(30);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the bot let go while the game was paused";
    EXPECT_EQ(bot->shotsFired(), 0);
    EXPECT_TRUE(game()->_flyingBubbles.empty());
    game()->gamePaused = false;
    ASSERT_TRUE(RunUntil([bot] { return bot->finished(); }, 4000));
    EXPECT_EQ(game()->state.rules.outcome, GameplayController::Outcome::Won);
}
