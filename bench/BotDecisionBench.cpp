// One decision of the bot on a shipped level as it opens: the fan of aims flown over the board's
// copy, each distinct landing resolved with either bullet, and the look one shot further; and
// the layout of the fan and its roads, which the bot makes once per view in a frame of its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchGameWorld.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/IBubbleBoard.h"
#include "data/PlayerPrefs.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GameplayController.h"
#include "gameplay/ShotSimulator.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "scenes/GameLink.h"
#include "scenes/GameSceneBuilder.h"

namespace {

void BM_BotDecision(benchmark::State& state) {
    Resources::SetRoot(BP_SOURCE_ASSETS);
    BenchGameWorld world(5);
    if (!world.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    GameLink::NextGame() = GameSession::Puzzle(int(state.range(0)));
    BuildGameScene();
    GameplayController* game = nullptr;
    for (int i = 0; i < 900; ++i) {
        World::Get().Frame(1.0f / 60);
        game = GameplayController::Instance;
        if (game && game->gameStarted && game->_loadedBubble && !game->_loadedBubble->isMoving &&
            game->_waitingBubble && !game->_waitingBubble->isMoving)
            break;
    }
    if (!game || !game->_loadedBubble) {
        state.SkipWithError("the game did not start");
        return;
    }
    const bool layout = state.range(1) != 0;
    auto* bot = game->gameObject()->AddComponent<AutoPlayer>();
    bot->game = game;
    bot->setEnabled(false);
    bot->Choose(true);  // the fan of aims and their roads are laid out once per view
    float score = 0;
    for (auto _ : state) {
        if (layout) {
            // What the bot does once per view, in a waiting frame of its own: the fan of aims
            // and the road of each from the launcher.
            const ShotSimulator sim =
                ShotSimulator::FromBoard(*dynamic_cast<BubbleBoard*>(game->_bubbleBoard.get()));
            const Vector3 from = game->_loadedBubble->transform().position();
            size_t frames = 0;
            for (const AutoPlayer::Aim& aim : bot->Fan()) frames += sim.Trace(from, aim.velocity).at.size();
            benchmark::DoNotOptimize(frames);
            continue;
        }
        AutoPlayer::Plan plan = bot->Choose(true);
        score = plan.score;
        benchmark::DoNotOptimize(plan);
    }
    state.counters["bubbles"] = double(game->_bubbleBoard->getBubbleList()->size());
    state.counters["score"] = double(score);
}
// level, and whether it is the decision (0) or the layout of the fan and its roads (1).
BENCHMARK(BM_BotDecision)
    ->Args({1, 0})
    ->Args({120, 0})
    ->Args({1, 1})
    ->Args({120, 1})
    ->ArgNames({"level", "layout"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
