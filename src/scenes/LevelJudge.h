#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/EditableLevel.h"
#include "data/LevelVerdict.h"
#include "platform/ChildProcess.h"

// "Ask the cat": the bot plays a level on several seeds and the verdict says how it went. Each
// game is a headless copy of the game (`--level-file F --autoplay`), so it plays exactly as the
// shipped levels were measured, and nothing of it runs in this process: the board, the bot and
// the engine's objects are single-threaded, and the editor keeps its frames. Step() never
// blocks; call it once a frame (the editor) or in a loop (`--judge`).
//
// Three rounds of games: with the level's own shots (the verdict), with plenty of shots (what
// the bot needs, for the proposed shots) and with the proposed shots (the scores, for the stars).
class LevelJudge {
  public:
    struct Settings {
        int seeds = 10;
        int parallel = 4;
        // Where on the catalog's curve of difficulty the level is placed (1 to 120).
        int place = 60;
        std::string program;  // the game (empty: this program)
        std::string assets;   // the asset folder the games load
    };

    LevelJudge() = default;
    ~LevelJudge();
    LevelJudge(const LevelJudge&) = delete;
    LevelJudge& operator=(const LevelJudge&) = delete;

    // False, with `why`, when the games cannot be set up.
    bool Start(const EditableLevel& level, const Settings& settings, std::string& why);
    // Starts and collects games; true once the verdict (or an error) is there.
    bool Step();
    void Cancel();

    bool running() const { return started_ && !done_; }
    int gamesDone() const { return gamesDone_; }
    int gamesPlanned() const;
    const std::optional<LevelVerdict::Verdict>& verdict() const { return verdict_; }
    // Why the judge stopped without a verdict (a game could not be run).
    const std::string& error() const { return error_; }

    // The shots a level gets for the plenty round.
    static constexpr int PLENTY_SHOTS = 60;

  private:
    enum Round { Own, Plenty, Proposed };
    struct Game {
        Round round;
        int seed;
        std::unique_ptr<ChildProcess> process;
        std::string dataDir;
    };
    Settings settings_;
    EditableLevel level_;
    std::string folder_;
    std::string files_[3];
    std::deque<Game> waiting_;
    std::vector<Game> playing_;
    std::vector<LevelVerdict::BotGame> results_[3];
    int gamesDone_ = 0;
    bool started_ = false, done_ = false, proposedQueued_ = false;
    std::optional<int> proposedShots_;
    std::optional<LevelVerdict::Verdict> verdict_;
    std::string error_;

    bool WriteLevel(Round round, int shots, std::string& why);
    void Queue(Round round);
    // Counts a finished game; false when it gave no result.
    bool Finish(Game& game);
    void RemoveFolder();
};
