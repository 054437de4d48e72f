#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "board/IBoardController.h"
#include "gameplay/GameState.h"
#include "gameplay/GameView.h"
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/Prefab.h"
#include "platform/Sequence.h"

class GameObject;

class Bubble;
class IBubbleBoard;
class ArrowController;
class Collider2D;
class IGameSceneController;
class GameManager;

// Owns one game in the game scene, in both modes: the play field, the board, the opening,
// the launcher and touch input, scoring, the star bar and the hand-over to the end of game.
class GameplayController : public IBoardController {
  public:
    static constexpr float SHOOT_DELAY_TIME = 0.5f;
    static constexpr float ENDLESS_CONTINUE_BOARD_BOOST = 3.0f;
    // The longest bird release of a freed dragon, and how much longer a won game waits for it
    // before it takes its results anyway.
    static constexpr float LONGEST_BIRD_RELEASE = 3.5f;
    static constexpr float BIRD_RELEASE_MARGIN = 1.0f;

    // The play field, the shots in flight and the flags the boards read are those of
    // IBoardController.

    static inline GameplayController* Instance = nullptr;

    // Scene settings and references.
    int _FlyingSpeedDiv = 7;
    Prefab BubblePrefab;
    Ref<GameObject> LoadedPosition;
    Ref<GameObject> WaitingPosition;
    Prefab ModePuzzlePrefab;
    Prefab ModeEndlessPrefab;
    Ref<GameObject> BoardAttachPoint;
    Ref<Collider2D> touchableArea;
    Ref<Collider2D> swapBubbleArea;
    Ref<ArrowController> _shootArrow;
    Ref<IGameSceneController> gameSceneController;
    // How the game is shown (HUD, cat, end menus' texts); the scene's builder fills in its parts.
    GameView view;

    // State of the game.
    Ref<IBubbleBoard> _bubbleBoard;
    Ref<Bubble> _loadedBubble;
    Ref<Bubble> _waitingBubble;
    float shootDelay = 0;
    bool _usingArrow = false;
    bool _displayingArrow = false;
    bool _arrowUpgraded = false;
    bool bubbleSwapping = false;
    Vector3 MouseLastPosition{};
    bool callStarted = false;
    bool allLoadingDone = false;
    bool startGamePhase1Ended = false;
    float camMoveTime = 0;
    bool needUpdateStar = true;
    bool needUpdateHUD = true;
    bool isRated = false;
    std::vector<Ref<Bubble>> KillList;
    std::vector<Ref<Bubble>> DropList;
    // Where this game stands and the rules that move it (score, combo, shots, the dragons, the
    // outcome and the second chance, what its end earns and stores), fed by the members below
    // and shown by them. state.rules.outcome is how the game ended (for the run report); None
    // while it goes on.
    using Outcome = GameRules::Outcome;
    GameState state{session};
    // The end of the game is settled: its results are stored and its menu is fully open.
    bool endSettled = false;
    // Why the level cannot be played (its text is missing or broken); empty for a playable one.
    // The game scene shows it and offers a way on.
    std::string levelError;

    GameplayController();
    ~GameplayController() override;

    void Update() override;

    // Called by the scene flow once, one step after the game scene starts.
    void StartGame();
    void UpdateHUD();
    void GiveBubblePoint(int p) override;
    void SetComboCount(int inc) override;
    void IncreaseResource() override;
    void AddBubbleToKillList(Bubble* b) override;
    void AddBubbleToDropList(Bubble* b) override;
    void ExecuteBubbleLists();
    void ReduceShootTrigger() override;
    bool HasAnyChance() const override;
    void AnnounceVictory() override;
    void AnnounceDefeated() override;
    void SpawnCoinAt(Vector3 position) override;
    void PowerUp(int id);
    void ContinuePlayEndless(float boardBoost);
    // A puzzle level lost for want of shots offers a second chance, once a game: more shots for
    // coins, and play goes on from the same board (GameRules::SECOND_CHANCE_SHOTS and _PRICE).
    bool SecondChanceOffered() const;
    // Pays through the shop's balance and plays on; false (nothing changes) when no chance is
    // offered or the balance is short.
    bool TakeSecondChance();

    // End-of-game presentation; public so that the scene flow can run them.
    Sequence ShowWinMenuSequence(int star, int bonusCoin);
    Sequence ShowStarAndCoin(int star);
    Sequence SpitFirework(float waitDelay, int times);
    // The puzzle win's results from the score as it stands, taken as final (GameState::SettleWin),
    // then shown. Returns this game's stars.
    int SettlePuzzleResults();
    // The score this game will end on once every point still on its way has landed: bubbles
    // popping and falling, and a bonus bubble for every shot left. Exact unless a bubble is
    // lost before it scores.
    int ExpectedFinalScore() const;
    // True while a pop, a fall or a bonus bubble has still to give its points.
    bool PointsToCome();

    // The wall test given to every bullet: 0 none, 1 left, 2 right, 3 top, 4 below the bottom
    // (the shot leaves the flight list).
    int onBubbleMove(Vector3 position, Bubble* b);

    // Launcher and input; public so that scenarios and the bot can drive them.
    void CreateBubbleBullet(int id);
    void LoadBubbleBullet();
    void UpdateBulletBubbles();
    void UpdateFlyingBubbles();
    void UpdateTouchInput();
    // Keyboard and game-controller play: the arrows (or the stick) turn the aim, Space or Enter
    // shoots, Tab or the down arrow swaps. They drive the touch handlers with a point on the aim,
    // so the guide and the shot behave exactly as with the pointer.
    void UpdateKeyInput();
    // The point the keys aim at: on the aim ray, inside the touch area.
    Vector3 KeyAimPoint() const;
    // The back key with the shop or the power panel open closes that panel; false when neither is.
    bool CloseOpenPanel();
    float keyAimDegrees = 90;
    bool keyAiming = false;
    void TouchBegan(Vector3 touch);
    void TouchMoved(Vector3 touch);
    void TouchEnded(Vector3 touch);
    void TouchCanceled(Vector3 touch);
    void ShootBubble(Vector3 pos);
    void UpdateArrow();

    // The aim rotation (degrees about the view axis) from the launcher to a world point.
    float AimAngleTo(Vector3 worldPoint) const;
    // When the screen has changed shape since the play field was laid out, lays it out again as
    // the game's start does for its shape: walls, bubble size, the board's bubbles, the bullets
    // and the shots in flight. Runs every frame of a started game.
    void FollowScreenShape();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Sequence StartTheGamePhase1();
    Sequence StartTheGamePhase2();
    Sequence wait();
    Sequence SwappingBubble();
    Sequence ThrowBubble(Vector3 touch);
    Sequence StartVictorySequence();
    Sequence StartEndlessVictorySequence();
    Sequence StartDefeatSequence();
    // A pop, fall or bonus sequence that ends in GiveBubblePoint(points): counted until it ends.
    void StartScoringSequence(Sequence sequence, int points);
    // Keeps what the expected final score earns stored (GameState::KeepWinStored).
    void KeepResultsStored();
    // The shop's counter after the results paid coins.
    void ResultsStored();
    // Dims the scene, hides the play field and grows the menu; opened runs once it is full size.
    void OpenMenu(const Ref<GameObject>& menu, std::function<void()> opened);
    void ShowPlayField(bool shown);
    void ResumePlay();

    void SetupPlayField();
    void StartPuzzleBoard();
    void StartEndlessBoard();
    void ShowLevelError();
    void ApplyAimRotation(Vector3 worldPoint);
    void ResetArrowRotation();
    bool InsideArea(const Ref<Collider2D>& area, Vector3 worldPoint) const;
    Vector3 PointerWorld(Vector3 screen) const;
    void RecolourToBoard(Bubble* bullet);

    float keyHeldSeconds_ = 0;
    SequenceRef defeatSequence_;
    // The screen size in pixels that the play field was laid out for.
    int playFieldWidth_ = 0, playFieldHeight_ = 0;
    // The sequences that still owe points, with the points each gives before the combo bonus.
    std::vector<std::pair<SequenceRef, int>> scoringSequences_;
};
