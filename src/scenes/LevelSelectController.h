#pragma once
#include <array>
#include <string>

#include "data/RunState.h"
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "scenes/LevelMapLink.h"

class BranchPairSetup;
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;

// The level-select map: places the squirrel icon, walks it to a newly unlocked level, opens
// the play dialog and leaves for the game or the home screen. It is made with a LevelMapVisit
// (what the map remembers between its visits and the dialog another scene asked for; see
// LevelMapLink) and the run, whose newly unlocked level it walks the icon to.
class LevelSelectController : public Component {
  public:
    // Set by the button filler once every level button is filled.
    bool FinishedSetup = false;
    bool needPlayFadeIn = false;
    // The play dialog waiting for the map to be ready.
    int QueuedLevel = 0;
    int QueuedStar = 0;
    int QueuedHighScore = 0;
    bool needShowPlayDialog = false;
    // Set by the buttons as they are filled: the newly unlocked level's, the one before it, and
    // the highest playable one.
    Ref<GameObject> NewButton;
    Ref<GameObject> LastButton;
    Ref<GameObject> HighestButton;
    // The level last pressed (-1 before any press in this run) and where its button is.
    int LastVisit = -1;
    Vector3 LastVisitLoc{0, 0, 0};

    // The content scrolls from 0 (the bottom of the map in view) down to this.
    static constexpr float CONTENT_LOWEST_Y = -5140;
    // How far above the bottom of the view the icon is brought.
    static constexpr float FOCUS_FROM_BOTTOM = 400;

    Ref<GameObject> BackButton;
    Ref<ScrollRect> sr;
    Ref<RectTransform> rt;
    Ref<GameObject> FadeInScene;
    Ref<GameObject> ConfirmPlayMenu;
    Ref<GameObject> ConfirmPlayPopup;
    Ref<Text> LevelText;
    Ref<Text> HighScoreText;
    Ref<Text> ObjectiveText;
    std::array<Ref<GameObject>, 3> HighestStars;
    Ref<GameObject> SquirrelIcon;
    bool FinishedMoveSquirrelIcon = true;
    Vector3 ICON_OFFSET{0, 0.65f, 0};
    Ref<BranchPairSetup> mapLoader;
    bool FinishedPositioning = false;
    Ref<RectTransform> MapCanvas;
    Ref<Button> PlayButton;
    Ref<GameObject> LockedNotice;
    Ref<Text> LockedNoticeText;
    static constexpr float LOCKED_NOTICE_SECONDS = 2.5f;

    // Takes what the map is made with (its builder calls it before the map wakes).
    void Open(const LevelMapVisit& visit, RunState& run);
    // The run the map is part of: the level a win has just unlocked is read and taken there.
    RunState& run() { return *run_; }
    // Queues the play dialog of a level (capped at the last level) for when the map is ready.
    void ShowPlayDialog(int level);
    // A level button was pressed: it is the map's last visit, in this scene and the next, and
    // its play dialog opens.
    void Visited(int level, Vector3 buttonAt);
    void PlayGame();
    void ClosePlayDialog();
    void BackToHomeScene();
    // A press on a locked level: says which level opens it, for a moment.
    void ShowLockedNotice(int lockedLevel);
    static std::string LockedNoticeFor(int lockedLevel);
    void focusViewToCurrentObject(RectTransform* target);
    void UpdateScroll(Vector2) {}

    // The horizontal stretch of the map's canvas for a screen of width x height pixels.
    static float MapCanvasStretch(int width, int height);
    bool playDialogShown() const;

    void Update() override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Queue(const LevelMapVisit::Dialog& dialog);
    void RememberVisit(int level);
    void StretchMapCanvas();
    void PlaceIcon(Vector3 world);
    void OpenPlayDialog();
    Sequence MoveSquirrelIcon();
    Sequence PlaySequence();
    Sequence HideLockedNotice();
    SequenceRef playSequence_;
    SequenceRef lockedNoticeSequence_;
    bool startingLevel_ = false;

    Vector2 stretchedFor_;  // the screen size the map's canvas was stretched for
    // A map made without a run (none is handed over) carries nothing on.
    RunState noRun_;
    RunState* run_ = &noRun_;
};
