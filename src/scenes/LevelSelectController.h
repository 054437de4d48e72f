#pragma once
#include <array>
#include <string>

#include "gameplay/LevelUnlockNotice.h"
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"

class BranchPairSetup;
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;

// The level-select map: places the squirrel icon, walks it to a newly unlocked level, opens
// the play dialog and leaves for the game or the home screen. Its statics carry what other
// scenes tell the map before it is loaded; NewUnlockedLevel and needUpdateMoveSquirrelIcon are
// shared with the game through LevelUnlockNotice, so both names reach the same values.
class LevelSelectController : public Component, public LevelUnlockNotice {
  public:
    static inline bool ENABLE_LOADING = false;
    static inline float TopCloudHeight = 57.6f;
    static inline float maxCam = 44.5f;
    static inline float minCam = 0;
    static inline bool FinishedSetup = false;
    static inline int QueuedLevel = 0;
    static inline int QueuedStar = 0;
    static inline int QueuedHighScore = 0;
    static inline bool needShowPlayDialog = false;
    static inline Ref<GameObject> NewButton;
    static inline Ref<GameObject> LastButton;
    static inline Ref<GameObject> HighestButton;
    static inline bool needPlayFadeIn = false;
    static inline int LastVisit = -1;
    static inline Vector3 LastVisitLoc{0, 0, 0};

    static constexpr int LEVEL_COUNT = 120;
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

    static void ShowPlayDialog(int level);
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
};
