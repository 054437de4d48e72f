#include "gameplay/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "core/EventLog.h"
#include "data/GameManager.h"
#include "data/MapData.h"
#include "gameplay/GameplayController.h"
#include "gameplay/IGameSceneController.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Debug.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"

namespace {
// The fan: flatter aims cannot be given inside the touch area above the launcher.
constexpr float kLowestAim = 8, kHighestAim = 172;
// Scores of a landing. A freed dragon wins the level, which outweighs everything.
constexpr float kWin = 100000;
constexpr float kLookAheadWeight = 0.5f;
// How many of the best distinct landings get a look one shot further.
constexpr size_t kLookAheadLandings = 12;
enum EventKind { kDown, kMove, kUp };
// The endless board's creep per frame (and a little more) still counts as a board at rest.
constexpr float kCreepAllowance = 0.0051f;
// Frames between taps on the win menu's button while it is not yet ready for them.
constexpr int kMenuTapEvery = 45;

using Landing = ShotSimulator::Landing;

float Score(const Landing& landing, const ShotSimulator::Outcome& o) {
    if (landing.kind == Landing::Kind::LeftField) return -100;
    if (landing.kind == Landing::Kind::Stuck) return -80;
    if (o.won) return kWin;
    float s = 10.f * float(o.popped) + 14.f * float(o.dropped) - (o.swallowed ? 40.f : 0.f) -
              30.f * float(o.lostShots);
    if (o.popped + o.dropped == 0) s += -6.f + 2.f * float(o.sameColourNeighbours);
    if (o.dragonDistance >= 0) s += 1.5f * float(std::max(0, 8 - o.dragonDistance));
    return s;
}

// Where a shot lands, as far as what it sets off is concerned.
long Key(const Landing& l) {
    return long(l.kind) * 100000000L + long(l.column) * 1000000L + long(-l.row) * 1000L +
           long(l.passed.size());
}

// The aims whose landing has this key: the middle of the longest run of neighbouring aims, so
// that a hair's difference does not change where the shot goes.
size_t MiddleOfLongestRun(const std::vector<long>& keys, long key) {
    size_t best = 0, bestLength = 0;
    for (size_t i = 0; i < keys.size();) {
        if (keys[i] != key) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < keys.size() && keys[j] == key) ++j;
        if (j - i > bestLength) {
            bestLength = j - i;
            best = i + (j - i) / 2;
        }
        i = j;
    }
    return best;
}
}  // namespace

AutoPlayer::Aim AutoPlayer::AimAt(float degrees) const {
    Aim aim;
    aim.degrees = -1;
    GameplayController* g = game.get();
    Camera* camera = Camera::main();
    if (!g || !camera || !g->LoadedPosition || !g->touchableArea) return aim;
    const Vector3 from = g->LoadedPosition->transform().position();
    const float radians = degrees * 3.1415927f / 180.f;
    const Vector3 dir{std::cos(radians), std::sin(radians), 0};
    auto inside = [&](Vector3 world) {
        return Physics2D::OverlapPoint(world.xy()) == g->touchableArea.get();
    };
    // A finger lets go on whole pixels; the shot follows the point those pixels mean.
    auto pixel = [&](Vector3 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        return Vector2{std::round(s.x), std::round(s.y)};
    };
    for (float distance : {2.6f, 2.3f, 2.0f, 1.7f, 1.4f, 1.1f}) {
        Vector2 release = pixel(from + dir * distance);
        Vector3 world = camera->ScreenToWorldPoint({release.x, release.y, 0});
        if (!inside(world)) continue;
        Vector2 press = pixel(from + dir * (distance * 0.6f));
        if (!inside(camera->ScreenToWorldPoint({press.x, press.y, 0})) || EventSystem::TakesPressAt(press))
            press = release;
        // A press on a HUD button (their touch areas reach into the field's lower corners) would
        // press the button, not aim.
        if (EventSystem::TakesPressAt(press)) continue;
        // The controller's own aim and speed for that point.
        float theta = g->AimAngleTo(world);
        float a = (90.f - theta) * 3.1415927f / 180.f;
        float div = float(g->_FlyingSpeedDiv);
        aim.degrees = theta;
        aim.release = release;
        aim.press = press;
        aim.velocity = {std::sin(a) / div, std::cos(a) / div};
        return aim;
    }
    return aim;
}

std::vector<AutoPlayer::Aim> AutoPlayer::Fan(float stepDegrees) const {
    std::vector<Aim> fan;
    for (float d = kLowestAim; d <= kHighestAim + 1e-3f; d += stepDegrees) {
        Aim aim = AimAt(d);
        if (aim.degrees >= 0) fan.push_back(aim);
    }
    return fan;
}

bool AutoPlayer::LayOut(const ShotSimulator& sim, Vector3 from) const {
    // The aims depend only on the view and the launcher, which stay put during play.
    Vector3 view = Camera::main() ? Camera::main()->transform().position() : Vector3{};
    if (fan_.empty() || view != fanView_) {
        fan_ = Fan();
        fanView_ = view;
        flights_.clear();
    }
    if (fan_.empty()) return false;
    if (flights_.size() != fan_.size() || from != flightsFrom_) {
        flights_.clear();
        for (const Aim& aim : fan_) flights_.push_back(sim.Trace(from, aim.velocity));
        flightsFrom_ = from;
    }
    return true;
}

void AutoPlayer::PrepareAims() const {
    GameplayController* g = game.get();
    auto* board = g ? dynamic_cast<BubbleBoard*>(g->_bubbleBoard.get()) : nullptr;
    Bubble* loaded = g ? g->_loadedBubble.get() : nullptr;
    if (board && loaded) LayOut(ShotSimulator::FromBoard(*board), loaded->transform().position());
}

AutoPlayer::Plan AutoPlayer::Choose(bool allowSwap) const {
    Plan none;
    none.aim.degrees = -1;
    GameplayController* g = game.get();
    auto* board = g ? dynamic_cast<BubbleBoard*>(g->_bubbleBoard.get()) : nullptr;
    Bubble* loaded = g ? g->_loadedBubble.get() : nullptr;
    if (g && g->_bubbleBoard && !board && !warned_) {
        warned_ = true;
        Debug::LogWarning("The bot plays puzzle boards only; it leaves this game to the player");
    }
    if (!board || !loaded) return none;
    Bubble* waiting = g->_waitingBubble.get();

    const ShotSimulator sim = ShotSimulator::FromBoard(*board);
    const Vector3 from = loaded->transform().position();
    if (!LayOut(sim, from)) return none;
    const std::vector<Aim>& fan = fan_;
    std::vector<Landing> landings;
    std::vector<long> keys;
    for (const ShotSimulator::Flight& flight : flights_) {
        landings.push_back(sim.Fly(flight));
        keys.push_back(Key(landings.back()));
    }
    // Every other aim is fine enough for the look-ahead.
    std::vector<const ShotSimulator::Flight*> coarse;
    for (size_t i = 0; i < fan.size(); i += 2) coarse.push_back(&flights_[i]);

    struct Option {
        int shoot, next;
        bool swap;
    };
    std::vector<Option> options{{loaded->ID, waiting ? waiting->ID : 0, false}};
    if (allowSwap && waiting && !waiting->isMoving && waiting->ID != loaded->ID)
        options.push_back({waiting->ID, loaded->ID, true});

    Plan best[2];
    for (const Option& option : options) {
        Plan& plan = best[option.swap ? 1 : 0];
        // One score per distinct landing.
        std::map<long, std::pair<float, size_t>> first;  // key -> (score, an aim landing there)
        for (size_t i = 0; i < fan.size(); ++i) {
            if (first.count(keys[i])) continue;
            first[keys[i]] = {Score(landings[i], sim.Resolve(landings[i], option.shoot)), i};
        }
        std::vector<std::pair<float, long>> ranked;
        for (auto& [key, scored] : first) ranked.push_back({scored.first, key});
        // Equal scores keep the landings' key order: std::sort leaves ties in an order of the C++
        // library's choosing, and the browser's library chose another shot than the desktop's.
        std::stable_sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.first > b.first; });
        for (size_t k = 0; k < ranked.size(); ++k) {
            float total = ranked[k].first;
            const size_t i = first[ranked[k].second].second;
            if (total < kWin && option.next != 0 && k < kLookAheadLandings &&
                landings[i].kind == Landing::Kind::Attached) {
                ShotSimulator after;
                sim.Resolve(landings[i], option.shoot, &after);
                float best = -100;
                if (!after.Empty()) {
                    std::map<long, bool> seen;
                    for (const ShotSimulator::Flight* flight : coarse) {
                        Landing next = after.Fly(*flight);
                        if (!seen.emplace(Key(next), true).second) continue;
                        best = std::max(best, Score(next, after.Resolve(next, option.next)));
                        if (best >= kWin) break;
                    }
                } else {
                    best = kWin;
                }
                total += kLookAheadWeight * best;
            }
            if (total > plan.score) {
                plan.score = total;
                plan.swap = option.swap;
                size_t chosen = MiddleOfLongestRun(keys, ranked[k].second);
                plan.aim = fan[chosen];
                plan.landing = landings[chosen];
            }
        }
    }
    // Swapping costs a moment; do it only for a clearly better shot.
    return best[1].score > best[0].score + 3 ? best[1] : best[0];
}

bool AutoPlayer::ReadyToShoot() const {
    GameplayController* g = game.get();
    if (!g || !g->gameStarted || g->gameEnded || g->gamePaused || g->bubbleSwapping) return false;
    Bubble* loaded = g->_loadedBubble.get();
    Bubble* waiting = g->_waitingBubble.get();
    return loaded && !loaded->isMoving && (!waiting || !waiting->isMoving) && g->_flyingBubbles.empty() &&
           g->shootDelay <= 0 && g->_bubbleBoard;
}

void AutoPlayer::Queue(int kind, Vector2 screen) {
    if (kind == kDown) holding_ = true;
    if (kind == kUp) holding_ = false;
    Input::QueueForNextFrame([kind, screen] {
        if (kind == kDown)
            Input::MouseDown(0, screen);
        else if (kind == kMove)
            Input::MouseMove(screen);
        else
            Input::MouseUp(0, screen);
    });
}

void AutoPlayer::LetGo() {
    if (!holding_) return;
    // Below the aiming area, so that a press cut short by a pause or the end shoots nothing.
    GameplayController* g = game.get();
    Camera* camera = Camera::main();
    Vector2 below{0, 0};
    if (g && g->LoadedPosition && camera) {
        Vector3 s = camera->WorldToScreenPoint(g->LoadedPosition->transform().position());
        below = {std::round(s.x), std::round(s.y)};
    }
    Queue(kUp, below);
}

void AutoPlayer::Update() {
    GameplayController* g = game.get();
    if (!g) return;
    if (tapPending_) {
        // A menu tap is lifted where it was pressed, on the frame after.
        Queue(kUp, tapAt_);
        tapPending_ = false;
    }
    if (g->gameEnded || !g->gameStarted || g->gamePaused) LetGo();
    const bool endless = g->session.endless();
    if (g->gameEnded) {
        // Pops and falls still pay points after the end; report once they are done.
        const GameManager* record = GameManager::currentInstance;
        int score = record ? record->CurrentScore : 0;
        quietFrames_ = score == lastScore_ ? quietFrames_ + 1 : 0;
        lastScore_ = score;
        ++endedFrames_;
        bool settled = (endedFrames_ > 240 && quietFrames_ > 150) || endedFrames_ > 900;
        // An endless level won goes on to the next one, through the win menu as a player would.
        if (endless && g->state.rules.outcome == GameplayController::Outcome::Won) {
            if (settled && endedFrames_ % kMenuTapEvery == 0) TapContinue();
        } else if (settled) {
            finished_ = true;
        }
        step_ = Step::Waiting;
        return;
    }
    endedFrames_ = quietFrames_ = 0;
    if (!g->gameStarted || g->gamePaused || !g->_bubbleBoard) {
        step_ = Step::Waiting;
        pause_ = -1;
        return;
    }
    float y = g->_bubbleBoard->transform().position().y;
    // The endless board creeps all the time; only its faster moves make a plan stale.
    const float still = endless ? kCreepAllowance : 0.0f;
    steadyFrames_ = std::fabs(y - boardY_) <= still ? steadyFrames_ + 1 : 0;
    boardY_ = y;
    Camera* camera = Camera::main();

    switch (step_) {
        case Step::Waiting: {
            if (!ReadyToShoot() || steadyFrames_ < 3) {
                pause_ = -1;
                return;
            }
            if (pause_ < 0) pause_ = Random::BotRange(minPause, maxPause);
            pause_ -= Time::deltaTime;
            if (pause_ > 0) {
                // The fan and its roads are laid out in a frame of their own, not in the one
                // that also decides.
                PrepareAims();
                return;
            }
            Plan plan = Choose(!swapped_);
            if (plan.aim.degrees < 0) return;
            if (plan.swap && camera && g->WaitingPosition && g->swapBubbleArea) {
                Vector3 at = g->WaitingPosition->transform().position();
                if (Physics2D::OverlapPoint(at.xy()) == g->swapBubbleArea.get()) {
                    Vector3 s = camera->WorldToScreenPoint(at);
                    aim_.press = {std::round(s.x), std::round(s.y)};
                    Queue(kDown, aim_.press);
                    EventLog::Record("autoplay taps the swap area");
                    swapped_ = true;
                    step_ = Step::Swapping;
                    stepFrames_ = 0;
                    return;
                }
            }
            aim_ = plan.aim;
            expected_ = plan.landing;
            Queue(kDown, aim_.press);
            step_ = Step::Dragging;
            stepFrames_ = 0;
            return;
        }
        case Step::Swapping:
            if (++stepFrames_ == 1) {
                Queue(kUp, aim_.press);
            } else if ((stepFrames_ > 3 && ReadyToShoot()) || stepFrames_ > 120) {
                step_ = Step::Waiting;
                pause_ = 0.15f;  // a short look at the new bullet
            }
            return;
        case Step::Dragging: {
            // The finger slides out along the aim for a few frames, then lets go.
            constexpr int kDragFrames = 3;
            if (++stepFrames_ <= kDragFrames) {
                float t = float(stepFrames_) / kDragFrames;
                Vector2 p{std::round(aim_.press.x + (aim_.release.x - aim_.press.x) * t),
                          std::round(aim_.press.y + (aim_.release.y - aim_.press.y) * t)};
                Queue(kMove, p);
            } else {
                Queue(kUp, aim_.release);
                thrown_ = g->_loadedBubble.get();
                // What the bot expects, beside what the game then logs, so a run shows any gap.
                std::string expects =
                    expected_.kind == Landing::Kind::Attached
                        ? std::to_string(expected_.column) + " " + std::to_string(expected_.row)
                    : expected_.kind == Landing::Kind::Stuck ? "a stuck shot"
                                                             : "a lost shot";
                EventLog::Record("autoplay aims " + EventLog::Number(aim_.degrees) + " expecting " + expects);
                step_ = Step::Released;
                stepFrames_ = 0;
            }
            return;
        }
        case Step::Released:
            ++stepFrames_;
            if (stepFrames_ >= 2 && g->_loadedBubble.get() != thrown_) {
                ++shots_;
                swapped_ = false;
                step_ = Step::Waiting;
                pause_ = -1;
            } else if (stepFrames_ > 10) {
                step_ = Step::Waiting;  // the throw was refused; aim again
            }
            return;
    }
}

void AutoPlayer::TapContinue() {
    GameplayController* g = game.get();
    IGameSceneController* flow = g ? g->gameSceneController.get() : nullptr;
    GameObject* menu = flow ? flow->WinMenu.get() : nullptr;
    if (!menu || !menu->activeInHierarchy()) return;
    Transform* next = menu->transform().Find("ButtonNext");
    auto* rect = next ? next->gameObject()->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    Rect r = rect->screenRect();
    Vector2 centre{std::round(r.x + r.width / 2), std::round(r.y + r.height / 2)};
    Queue(kDown, centre);
    tapAt_ = centre;
    tapPending_ = true;
    EventLog::Record("autoplay goes on to the next endless level");
}

std::string AutoPlayer::Summary() const {
    const GameplayController* g = game.get();
    const GameManager* record = GameManager::currentInstance;
    std::string outcome = "unfinished";
    if (g && g->state.rules.outcome == GameplayController::Outcome::Won) outcome = "won";
    if (g && g->state.rules.outcome == GameplayController::Outcome::Lost) outcome = "lost";
    int score = record ? record->CurrentScore : 0;
    // A bot cut off from its game reports a puzzle game of level 1.
    const GameSession session = g ? g->session : GameSession{};
    if (session.endless()) {
        if (outcome == "unfinished") outcome = "playing";
        return "endless: " + outcome + " at level " + std::to_string(session.level) + " score " +
               std::to_string(score) + " shots " + std::to_string(shots_);
    }
    std::string line = "level " + std::to_string(session.level) + ": " + outcome + " score " +
                       std::to_string(score) + " shots " + std::to_string(shots_);
    if (const MapData* map = g && g->_bubbleBoard ? g->_bubbleBoard->getMapData() : nullptr)
        line += " of " + std::to_string(map->Moves);
    // The stars the game awarded and stored, not ones the last bonus points reach afterwards.
    if (outcome == "won" && g) line += " stars " + std::to_string(g->state.earnedStars);
    return line;
}
