#pragma once
#include <array>
#include <string>
#include <vector>

#include "data/GameMode.h"
#include "platform/Object.h"
#include "platform/Prefab.h"

class GameManager;
class GameObject;
class Image;
class LittleSquirrelController;
class SkeletonAnimation;
class Text;
class TextMesh;
struct GameSession;
struct PuzzleResults;

// How one game is shown: the HUD (score, shots left, star bar and its markers, the level's
// labels), the cat, the lost-shot notices, the play field's parts that step aside for a menu,
// and the end menus' texts, stars and stamp. It shows numbers it is given and decides nothing;
// the gameplay controller owns it and tells it what GameState has decided. The game scene's
// builder fills in its parts.
class GameView {
  public:
    std::array<Ref<GameObject>, 3> StarTargetFlags;
    std::array<Ref<GameObject>, 3> StarDisplay;
    Ref<Text> txtScore, txtWinScore, txtWinCoin, txtWinHighScore, txtLoseScore;
    std::vector<Ref<Text>> txtLevelLabels;
    Ref<TextMesh> txtRemain;
    Ref<SkeletonAnimation> cat;
    Ref<Image> Starbar;
    Ref<GameObject> BubbleRemainBoard, SplitBar;
    Ref<GameObject> subTextRoot;
    Prefab subBubbleTextPrefab;
    Prefab FireworkPrefab;
    Ref<GameObject> mainGameplayObject, hudContainObjects1, hudContainObjects2, CoinAttacher, HighScoreStamp;
    // An endless game's rescued squirrels lined up on the ground, in order of arrival (faded
    // figures included, as empty handles once gone); and false while a figure glides, true once
    // one lands.
    std::vector<Ref<LittleSquirrelController>> rescuedSquirrels;
    bool noSquirrelFlying = true;

    // The score, and the shots left counting the bullets already made (`bullets`).
    void ShowScore(const GameManager& game, int bullets);
    // The bar's fill, and a marker lit for every target the score has reached.
    void ShowStarBar(const GameManager& game, GameModeNames::GameMode mode);
    // The markers along the bar at their targets' places (a level without targets has none).
    void PlaceStarMarkers(const GameManager& game);
    // An endless game shows no shot counter and no markers, but the danger line.
    void ShowEndlessHud();
    // The level's number (or an own level's title) on the HUD and the end menus.
    void ShowLevelLabels(const GameSession& session);
    // The panel that says why a level cannot be played, in place of the board.
    void ShowLevelError(int level, const std::string& reason);
    void SetCatState(const std::string& name, bool loop);
    // The notice over the launcher that a shot was lost.
    void ShowLostShot();
    // The launcher, the cat and the HUD step aside for a menu, or come back.
    void ShowPlayParts(bool shown);
    // Coins still flying to the counter are cleared before the win menu opens.
    void ClearFlyingCoins();

    // A won puzzle level's results in the win menu; the high-score stamp plays when it is beaten.
    void ShowWinResults(const PuzzleResults& results, int coins);
    // An endless level's score and best, as plain numbers.
    void ShowEndlessResults(const GameManager& game);
    // The lose menu's score as it counts up.
    void ShowLoseScore(int score);
    // The win menu's star `star` (0..2): shown, then sparkling.
    void ShowStar(int star);
    void SparkleStar(int star);
    // One firework burst over the win menu.
    void LaunchFirework();
};
