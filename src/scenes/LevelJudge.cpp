/*
 * Judges a level by having child processes play it on a range of seeds and turning their results
 * into a verdict. Start writes the level files into a temporary folder and queues the first two
 * rounds. Step moves games from waiting_ to playing_ and, through Finish, on into results_. Once
 * the Plenty round is complete, its results decide whether a Proposed round follows. The temporary
 * folder lives until the verdict, a failure, Cancel or the destructor removes it.
 */
#include "scenes/LevelJudge.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/Debug.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

LevelJudge::~LevelJudge() { Cancel(); }

// An estimate that can shrink: three rounds until the shots are proposed, two if that adds no
// round. With 10 seeds it says 30 and may drop to 20.
int LevelJudge::gamesPlanned() const {
    const int rounds = proposedQueued_ && files_[Proposed].empty() ? 2 : 3;
    return settings_.seeds * rounds;
}

bool LevelJudge::WriteLevel(Round round, int shots, std::string& why) {
    // Works on a copy, so level_ keeps its own shots for the later comparison with the proposal.
    EditableLevel copy = level_;
    copy.SetShots(shots);
    // A non-empty path also marks the round as existing; gamesPlanned and the scoring in Step test
    // files_[Proposed] for that.
    files_[round] = folder_ + "/level-" + std::to_string(int(round)) + ".xml";
    return Files::WriteAllTextAtomic(files_[round], copy.ToText(), why);
}

bool LevelJudge::Start(const EditableLevel& level, const Settings& settings, std::string& why) {
    Cancel();
    for (auto& results : results_) results.clear();
    for (auto& file : files_) file.clear();
    gamesDone_ = 0;
    done_ = proposedQueued_ = false;
    proposedShots_.reset();
    verdict_.reset();
    error_.clear();
    settings_ = settings;
    if (settings_.program.empty()) settings_.program = ChildProcess::OwnProgram();
    settings_.seeds = std::max(1, settings_.seeds);
    settings_.parallel = std::max(1, settings_.parallel);
    level_ = level;
    if (std::string problem = level.Problem(); !problem.empty()) {
        why = problem;
        return false;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/bubblepaws-judge-XXXXXX";
    // mkdtemp replaces the X's in place, so afterwards pattern holds the name of the new folder.
    if (!::mkdtemp(pattern.data())) {
        why = "no folder for the games: " + Files::ErrorText(errno);
        return false;
    }
    folder_ = pattern;
    // Plenty never gets fewer shots than the level has: 25 become 60, while 75 stay 75.
    if (!WriteLevel(Own, level.shots(), why) ||
        !WriteLevel(Plenty, std::max(PLENTY_SHOTS, level.shots()), why)) {
        RemoveFolder();
        return false;
    }
    Queue(Own);
    Queue(Plenty);
    started_ = true;
    return true;
}

void LevelJudge::Queue(Round round) {
    // Rounds use the same seeds, 1 to seeds, so their results differ by the shots and not by the
    // choice of seeds.
    for (int seed = 1; seed <= settings_.seeds; ++seed) waiting_.push_back(Game{round, seed, nullptr, ""});
}

bool LevelJudge::Step() {
    if (!started_ || done_) return done_;
    while (int(playing_.size()) < settings_.parallel && !waiting_.empty()) {
        Game game = std::move(waiting_.front());
        waiting_.pop_front();
        // Games run side by side, so each gets its own data folder: seed 3 of Plenty uses
        // data-1-3.
        game.dataDir = folder_ + "/data-" + std::to_string(int(game.round)) + "-" + std::to_string(game.seed);
        std::vector<std::string> argv = {settings_.program,
                                         "--headless",
                                         "--autoplay",
                                         "--ads",
                                         "off",
                                         "--level-file",
                                         files_[game.round],
                                         "--seed",
                                         std::to_string(game.seed),
                                         "--frames",
                                         "200000",
                                         "--data-dir",
                                         game.dataDir};
        if (!settings_.assets.empty()) argv.insert(argv.end(), {"--assets", settings_.assets});
        game.process = std::make_unique<ChildProcess>();
        std::string why;
        if (!game.process->Start(argv, why, true)) {
            error_ = "the cat cannot play here: " + why;
            Cancel();
            done_ = true;
            return true;
        }
        playing_.push_back(std::move(game));
    }
    // Erasing moves the next game into slot i, so i advances only past a game that is still
    // running.
    for (size_t i = 0; i < playing_.size();) {
        if (!playing_[i].process->Poll()) {
            ++i;
            continue;
        }
        // Must come before the erase, which destroys the process whose output Finish reads.
        const bool counted = Finish(playing_[i]);
        playing_.erase(playing_.begin() + long(i));
        if (!counted) {
            Cancel();
            done_ = true;
            return true;
        }
    }
    // Looks at Plenty alone; games of the Own round may still be running when the third round is
    // queued.
    if (!proposedQueued_ && int(results_[Plenty].size()) == settings_.seeds) {
        proposedQueued_ = true;
        proposedShots_ = LevelVerdict::ProposeShots(settings_.place, results_[Plenty]);
        std::string why;
        // Without a proposal, or with one equal to the level's own shots, no file is written and
        // no round is added.
        if (proposedShots_ && *proposedShots_ != level_.shots()) {
            if (!WriteLevel(Proposed, *proposedShots_, why)) {
                error_ = why;
                Cancel();
                done_ = true;
                return true;
            }
            Queue(Proposed);
        }
    }
    // A Proposed round queued just above leaves waiting_ filled, so the verdict waits for those
    // games too.
    if (proposedQueued_ && waiting_.empty() && playing_.empty()) {
        // With the level's own shots already proposed, its own games give the scores.
        const auto& scored = files_[Proposed].empty() ? results_[Own] : results_[Proposed];
        std::optional<std::array<int, 3>> stars;
        if (proposedShots_) stars = LevelVerdict::ProposeStars(scored);
        verdict_ = LevelVerdict::Judge(results_[Own], proposedShots_, stars);
        done_ = true;
        RemoveFolder();
    }
    return done_;
}

bool LevelJudge::Finish(Game& game) {
    std::optional<LevelVerdict::BotGame> result = LevelVerdict::LastBotGame(game.process->output());
    if (!result) {
        error_ = "a game of the cat's ended without a result (exit code " +
                 std::to_string(game.process->exitCode()) + ")";
        Debug::LogError("Judge: seed " + std::to_string(game.seed) + ": " + error_);
        return false;
    }
    // Results stand in the order the games end, which need not be the order of their seeds.
    results_[game.round].push_back(*result);
    ++gamesDone_;
    return true;
}

void LevelJudge::Cancel() {
    playing_.clear();  // each ChildProcess stops its game
    waiting_.clear();
    // Comes after the games are dropped, so none is left writing into the folder as it goes.
    RemoveFolder();
}

// Clearing folder_ makes a second call do nothing. Errors are ignored through the error_code, as
// this also runs from the destructor.
void LevelJudge::RemoveFolder() {
    if (folder_.empty()) return;
    std::error_code error;
    fs::remove_all(folder_, error);
    folder_.clear();
}
