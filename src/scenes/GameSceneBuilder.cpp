#include "scenes/GameSceneBuilder.h"

#include <cmath>
#include <string>

#include "ads/AdsLaunch.h"
#include "board/Bubble.h"
#include "board/BubbleBoardEndless.h"
#include "board/BubblePrefabManager.h"
#include "board/BubbleTemplates.h"
#include "board/EffectPrefabs.h"
#include "core/GameplaySound.h"
#include "core/MovingQueue.h"
#include "data/ProgressStore.h"
#include "gameplay/ArrowController.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/CatFigure.h"
#include "gameplay/GameplayController.h"
#include "gameplay/ShopController.h"
#include "gameplay/SquirrelCounterController.h"
#include "gameplay/SquirrelTemplates.h"
#include "platform/BoxCollider2D.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Device.h"
#include "platform/Image.h"
#include "platform/PressTaker.h"
#include "platform/RectTransform.h"
#include "platform/SkeletonAnimation.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/Translate.h"
#include "platform/World.h"
#include "scenes/AudioClipManager.h"
#include "scenes/DangerWarning.h"
#include "scenes/EffectController.h"
#include "scenes/EndMenus.h"
#include "scenes/FirstTimeHints.h"
#include "scenes/GameHud.h"
#include "scenes/GameLink.h"
#include "scenes/GameMenusBuilder.h"
#include "scenes/GameSceneController.h"
#include "scenes/GameSceneRandomizeControl.h"
#include "scenes/ParallaxScrolling.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneNames.h"
#include "scenes/ShopContent.h"
#include "scenes/UiAnimations.h"

namespace {

// Launcher layout, world units (the view is 8 units high, about 4.5 wide).
constexpr Vector3 kLoadedSlot{0.f, -3.05f, 0.f};
constexpr Vector3 kWaitingSlot{-1.0f, -3.4f, 0.f};
constexpr Vector3 kCatAt{1.15f, -3.55f, 0.f};
// In the HUD band's lower line, right of the star bar.
constexpr Vector3 kSquirrelCounterAt{0.3f, 4.f - 110.f / 240.f, 0.f};
// The aiming area: wider than the widest view, up to just under the HUD band; no aim is flatter
// than kLowestAimDegrees above the horizontal.
constexpr float kTouchAreaWidth = 4.6f;
constexpr float kTouchAreaTop = 2.95f;
constexpr float kLowestAimDegrees = 10;
// Where the opening scroll of a level that fits the screen begins (the board's top row at 3,
// the camera 5 above it); deeper levels begin higher.
constexpr float kOpeningCameraY = 8;
// Above bubbles (10, 11), effects (20) and the danger line (25); under squirrel faces (39, 40).
constexpr int kHudBandOrder = 30;

GameObject* Child(const std::string& name, GameObject* parent, Vector3 local = {}) {
    GameObject* object = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    object->transform().setLocalPosition(local);
    return object;
}

SpriteRenderer* Draw(GameObject* object, const std::string& sprite, Vector2 size, int order = 0,
                     Color tint = Color::White()) {
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite::Named(sprite, size);
    renderer->sortingOrder = order;
    renderer->color = tint;
    return renderer;
}

RectTransform* Rect(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size,
                    Vector2 pivot = {0.5f, 0.5f}) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

Prefab DotTemplate() {
    return {"AimDot", [] {
                GameObject* object = GameObject::Create("AimDot");
                Draw(object, "aim_dot_1", {0.14f, 0.14f}, 6);
                return object;
            }};
}

Prefab LostShotNotice() {
    return {"LostShot", [] {
                GameObject* object = GameObject::Create("LostShot");
                object->transform().setLocalPosition({0, 0.55f, -1});
                auto* text = object->AddComponent<TextMesh>();
                text->text = "-1";
                text->fontSize = 0.4f;
                text->bold = true;
                text->color = Color::FromRGB(0xff5a5f);
                text->sortingOrder = 20;
                return object;
            }};
}

// The HUD band: score and level on its upper line, the star bar and the squirrel counter on
// its lower one, the pause button at the right. Texts are outlined, so they read over anything.
void BuildHud(GameplayController* game, GameSceneController* flow, ShopController* shop) {
    GameObject* canvasObject = GameObject::Create("HUD");
    canvasObject->AddComponent<Canvas>();
    // A press on a control of the HUD (the pause button, the shop, the power meter) is never an aim.
    canvasObject->AddComponent<PressTaker>();
    canvasObject->AddComponent<RectTransform>()->Stretch();

    // Laid out for the narrowest phone the game fills (9 : 19.5, 886 canvas units wide): the
    // score runs from the left edge, the level ends before the pause button.
    game->view.txtScore = SceneKit::MakeLabel(canvasObject, "Score Text", "", {0, 1}, {28 + 200, -44},
                                              {400, 64}, 44, SceneKit::kTitleColor, TextAnchor::MiddleLeft);
    // The counters read as they will once the game starts, so the first frame shows them too.
    game->view.txtScore->text = WithCount(Tr("Score: {}"), 0);
    game->view.txtLevelLabels.emplace_back(
        SceneKit::MakeLabel(canvasObject, "Level Label", "", {1, 1}, {-160 - 140, -44}, {280, 64}, 44,
                            SceneKit::kTitleColor, TextAnchor::MiddleRight));
    game->view.txtLevelLabels.back()->text =
        WithCount(Tr("Level {}"), game->session.endless() ? 1 : game->session.level);

    // The star bar: 140 units long, drawn three times larger; markers are placed from its left end.
    GameObject* bar = Child("StarBar", canvasObject);
    Rect(bar, {0, 1}, {36, -110}, {140, 16}, {0, 0.5f});
    bar->transform().setLocalScale({3, 3, 1});
    auto* frame = bar->AddComponent<Image>();
    frame->sprite = Sprite::Named("star_bar_frame");
    GameObject* fillObject = Child("Fill", bar);
    fillObject->AddComponent<RectTransform>()->Stretch();
    auto* fill = fillObject->AddComponent<Image>();
    fill->sprite = Sprite::Named("star_bar_fill");
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->setFillAmount(0);
    game->view.Starbar = fill;
    for (size_t k = 0; k < 3; ++k) {
        GameObject* marker = Child("StarTarget" + std::to_string(k + 1), bar);
        Rect(marker, {0, 0.5f}, {0, 0}, {15, 15});
        marker->AddComponent<Image>()->sprite = Sprite::Named("star_empty");
        GameObject* lit = Child("Reached", marker);
        lit->AddComponent<RectTransform>()->Stretch();
        lit->AddComponent<Image>()->sprite = Sprite::Named("star_full");
        lit->SetActive(false);
        game->view.StarTargetFlags[k] = marker;
    }

    GameObject* pause = Child("PauseButton", canvasObject);
    Rect(pause, {1, 1}, {-84, -GameHud::kBandHeight / 2}, {116, 116});
    pause->AddComponent<Image>()->sprite = Sprite::Named("button_round");
    auto* pauseButton = pause->AddComponent<Button>();
    SceneKit::EnsureTouchSize(pause, {116, 116});
    GameObject* pauseIcon = Child("Icon", pause);
    pauseIcon->AddComponent<RectTransform>()->Stretch();
    pauseIcon->AddComponent<Image>()->sprite = Sprite::Named("icon_pause");
    flow->PauseButton = pauseButton;
    UiAnimations::AddButtonEffect(pause);
    pauseButton->AddListener([flow] { flow->PauseButtonAction(); });

    BuildShopContent(canvasObject, game, shop);

    game->view.hudContainObjects1 = canvasObject;
}

}  // namespace

namespace {
bool autoplay = false;
}  // namespace

void SetGameSceneAutoplay(bool enabled) { autoplay = enabled; }

const std::string& GameSceneName() { return SceneNames::GameSceneHybrid; }

bool GameSceneHasEndlessBoard() { return true; }

namespace {

// The board's and the controller's sound requests play through the audio manager.
void ConnectSounds() {
    GameplaySound::SetPlayer([](int id) {
        AudioClipManager* audio = AudioClipManager::instance;
        if (!audio) return;
        if (id >= GameplaySound::kWinStarBase)
            audio->PlaySoundWinStar(id - GameplaySound::kWinStarBase);
        else
            audio->PlaySound(SoundGame(id));
    });
    // The buzz belongs with the sounds: the sound switch silences both.
    GameplaySound::SetBuzzer([](int milliseconds) {
        if (ProgressStore::SoundOn()) Device::Vibrate(milliseconds);
    });
}

// The camera, with the background and the clouds that travel with it; the camera starts above
// the field for the opening scroll.
GameObject* BuildCamera() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    // The first frame is drawn before the game starts and the board lifts the camera for the
    // opening scroll: start it above the field already, so the launcher does not show for one
    // frame, vanish while the board comes down, and show again.
    cameraObject->transform().setPosition({0, kOpeningCameraY, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 4;
    camera->backgroundColor = Color::FromRGB(0x9fd8f5);
    cameraObject->AddComponent<MovingQueue>();
    // The background travels with the camera through the opening scroll.
    GameObject* background = Child("Background", cameraObject, {0, 0, 10});
    auto* backgroundPicture = Draw(background, "bg_game", {4.6f, 8.2f}, -100);
    auto* randomBackground = background->AddComponent<GameSceneRandomizeControl>();
    randomBackground->spriteRendererBackground = backgroundPicture;
    randomBackground->spriteBackground = {Sprite::Named("bg_game"), Sprite::Named("bg_game_2"),
                                          Sprite::Named("bg_game_3")};
    // Two slow clouds drift across behind the board and come back in from the other side.
    struct DriftingCloud {
        Vector3 at;
        float width, speed;
    };
    for (DriftingCloud c :
         {DriftingCloud{{-0.9f, 2.2f, 9}, 1.7f, 0.06f}, DriftingCloud{{1.4f, -0.4f, 9.5f}, 1.2f, 0.04f}}) {
        GameObject* cloud = Child("Cloud", cameraObject, c.at);
        Draw(cloud, "cloud", {c.width, c.width / 2}, -95, Color{1, 1, 1, 0.8f});
        auto* drift = cloud->AddComponent<ParallaxScrolling>();
        drift->Velocity = {c.speed, 0};
        drift->VerticalLimit = {-2.3f - c.width / 2, 2.3f + c.width / 2};
    }
    return cameraObject;
}

GameObject* BuildHudBand(GameObject* cameraObject) {
    // The HUD band travels with the camera too; it draws over the bubbles and their effects and
    // under the squirrel counter that sits in it (the HUD's canvas draws over everything).
    // The band and the counter in it step aside with the rest of the HUD while a menu is shown.
    GameObject* hudWorld = Child("HudWorld", cameraObject);
    const float band = GameHud::kBandWorldHeight;
    Draw(Child("HudBand", hudWorld, {0, 4 - band / 2, 9}), "builtin/square", {4.6f, band}, kHudBandOrder,
         GameHud::kBandColor);
    Draw(Child("HudBandEdge", hudWorld, {0, 4 - band, 9}), "builtin/square", {4.6f, 0.02f}, kHudBandOrder,
         GameHud::kBandEdgeColor);
    SquirrelTemplates::BuildCounter(&hudWorld->transform(), kSquirrelCounterAt);
    return hudWorld;
}

void BuildBubbleCatalog() {
    GameObject* catalogObject = GameObject::Create("BubblePrefabManager");
    auto* catalog = catalogObject->AddComponent<BubblePrefabManager>();
    BubbleTemplates::FillCatalog(*catalog);
    // A freed bird leaves a rescued squirrel gliding down; its face flies to the counter.
    catalog->birdReleased = [figure = SquirrelTemplates::Figure()](Vector3 at) {
        constexpr float kInFront = -1.0f;
        Instantiate(figure, {at.x, at.y, kInFront});
        SquirrelCounterController::CreateSquirrelFace({at.x, at.y, kInFront});
    };
    GameObject::Create("EffectController")->AddComponent<EffectController>();
}

// The controller of the game this scene is made for, and the field it hides for a menu.
GameplayController* BuildGameplay(GameObject* hudWorld) {
    GameObject* gameplay = GameObject::Create("Gameplay");
    auto* game = gameplay->AddComponent<GameplayController>();
    // The game this scene is made for, as the scene that left for it chose.
    game->session = GameLink::NextGame();
    game->state.run = &GameLink::Run();
    game->view.FireworkPrefab = EffectPrefabs::Firework();
    // What a menu hides: the launcher, cat and counters (not the controller's own object,
    // whose sequences run the menus).
    GameObject* field = Child("MainGameplay", gameplay);
    game->view.mainGameplayObject = field;
    game->view.hudContainObjects2 = hudWorld;
    Prefab bubble = BubbleTemplates::BubbleObject();
    game->BubblePrefab = bubble;
    game->ModePuzzlePrefab = BubbleTemplates::PuzzleBoard(bubble);
    game->ModeEndlessPrefab = BubbleTemplates::EndlessBoard(bubble);
    game->BoardAttachPoint = Child("BoardAttachPoint", nullptr);
    return game;
}

// The launcher's two slots; returns the loaded one.
GameObject* BuildLauncher(GameplayController* game, GameObject* field) {
    GameObject* launcher = Child("Launcher", field);
    GameObject* loaded = Child("LoadedPosition", launcher, kLoadedSlot);
    GameObject* waiting = Child("WaitingPosition", launcher, kWaitingSlot);
    game->LoadedPosition = loaded;
    game->WaitingPosition = waiting;
    Draw(Child("Slot", loaded, {0, 0, 0.2f}), "launcher_slot", {0.8f, 0.8f}, 1);
    Draw(Child("SwapArrow", waiting, {0, 0, 0.2f}), "swap_arrow", {0.62f, 0.62f}, 1);
    return loaded;
}

void BuildTouchAreas(GameplayController* game, GameObject* field) {
    // The aiming area is the field between the launcher and the HUD band at the top; the swap
    // area is the waiting slot. Both sit in front of the bubbles so the point query finds them.
    // The area's lower edge sits where a point at its far corner is kLowestAimDegrees above the
    // launcher: flatter shots would bounce from wall to wall for seconds.
    const float halfWidth = kTouchAreaWidth / 2;
    const float bottom = kLoadedSlot.y + halfWidth * std::tan(kLowestAimDegrees * 3.1415927f / 180.f);
    GameObject* touch = Child("TouchArea", field, {0, (bottom + kTouchAreaTop) / 2, -3});
    auto* touchBox = touch->AddComponent<BoxCollider2D>();
    touchBox->size = {kTouchAreaWidth, kTouchAreaTop - bottom};
    touchBox->isTrigger = true;
    game->touchableArea = touchBox;
    GameObject* swap = Child("SwapArea", field, {kWaitingSlot.x, kWaitingSlot.y, -3});
    auto* swapBox = swap->AddComponent<BoxCollider2D>();
    swapBox->size = {0.9f, 0.9f};
    swapBox->isTrigger = true;
    game->swapBubbleArea = swapBox;
}

// The cat, the shots-left counter and the root of the lost-shot notices.
void BuildFieldFigures(GameplayController* game, GameObject* field) {
    GameObject* catObject = BuildCatFigure(&field->transform());
    catObject->transform().setLocalPosition(kCatAt);
    game->view.cat = catObject->GetComponent<SkeletonAnimation>();

    GameObject* remain = Child("BubbleRemainBoard", field, {0, -3.72f, -1});
    Draw(remain, "builtin/circle", {0.42f, 0.42f}, 0, Color::FromRGB(0x5b3a8c));
    auto* remainText = Child("txtRemain", remain, {0, 0, -0.1f})->AddComponent<TextMesh>();
    remainText->fontSize = 0.3f;
    remainText->bold = true;
    game->view.BubbleRemainBoard = remain;
    game->view.txtRemain = remainText;
    game->view.subTextRoot = Child("LostShots", field, kLoadedSlot);
    game->view.subBubbleTextPrefab = LostShotNotice();
}

void BuildDangerLine(GameplayController* game, GameObject* field) {
    // Endless mode's danger line: a bubble whose middle hangs below it puts the game in danger.
    GameObject* split = Child("SplitBar", field, {0, BubbleBoardEndless::BottomLimit, 0});
    auto* warning = split->AddComponent<DangerWarning>();
    // The line thickens as it flashes; the warning above it keeps its size.
    warning->line =
        Draw(Child("Line", split), "builtin/square", {4.5f, 0.04f}, 1, Color::FromRGB(0xff5a5f, 0.55f));
    GameObject* dangerText = Child("DangerText", split, {0, 0.28f, -1});
    auto* danger = dangerText->AddComponent<TextMesh>();
    danger->text = Tr("Danger!");
    danger->fontSize = 0.4f;
    danger->bold = true;
    danger->color = DangerWarning::kFaceColor;
    danger->sortingOrder = 25;
    // A thick near-black ring of copies all round: the bright face reads over red, blue and dark
    // bubbles alike.
    constexpr float kRing = 0.04f;
    for (Vector3 offset :
         {Vector3{-kRing, 0, 0.01f}, Vector3{kRing, 0, 0.01f}, Vector3{0, -kRing, 0.01f},
          Vector3{0, kRing, 0.01f}, Vector3{-0.7f * kRing, -0.7f * kRing, 0.01f},
          Vector3{0.7f * kRing, -0.7f * kRing, 0.01f}, Vector3{-0.7f * kRing, 0.7f * kRing, 0.01f},
          Vector3{0.7f * kRing, 0.7f * kRing, 0.01f}}) {
        auto* copy = Child("DangerOutline", dangerText, offset)->AddComponent<TextMesh>();
        copy->text = danger->text;
        copy->fontSize = danger->fontSize;
        copy->bold = true;
        copy->color = DangerWarning::kOutlineColor;
        copy->sortingOrder = 24;
        warning->outline.emplace_back(copy);
    }
    dangerText->SetActive(false);
    warning->label = danger;
    split->SetActive(false);
    game->view.SplitBar = split;
}

ArrowController* BuildAimGuide(GameplayController* game, GameObject* loaded) {
    // The aim guide sits on the launcher; its dots lie along its x axis.
    GameObject* arrowObject = GameObject::Create("ShootArrow");
    auto* arrow = arrowObject->AddComponent<ArrowController>();
    arrow->startPoint = loaded;
    arrow->gameplayController = game;
    arrow->DotObject = DotTemplate();
    for (size_t i = 0; i < 8; ++i)
        arrow->colorPack[i] = Sprite::Named("aim_dot_" + std::to_string(i + 1), {0.14f, 0.14f});
    arrow->lengthNormal = 36;
    arrow->LimitLevel = 6;
    arrow->partsContainer = Child("Dots", arrowObject);
    // The bounce line is placed in world space at the wall, but it lives under the main line's
    // container so that hiding the guide hides both lines.
    arrow->extender = Child("BounceDots", arrow->partsContainer.get());
    arrow->extender->SetActive(false);
    arrow->partsContainer->SetActive(false);
    arrowObject->transform().setEulerAngles({0, 0, 90});
    game->_shootArrow = arrow;
    return arrow;
}

}  // namespace

void BuildGameScene() {
    World::BuildScope scope;  // fields are set before anything wakes, as a scene file would

    if (!AudioClipManager::instance) Instantiate(AudioClipManager::Template());
    AdsLaunch::AddToScene();
    ConnectSounds();
    GameObject* cameraObject = BuildCamera();
    GameObject* hudWorld = BuildHudBand(cameraObject);
    BuildBubbleCatalog();
    GameplayController* game = BuildGameplay(hudWorld);
    GameObject* field = game->view.mainGameplayObject.get();
    GameObject* loaded = BuildLauncher(game, field);
    BuildTouchAreas(game, field);
    BuildFieldFigures(game, field);
    BuildDangerLine(game, field);
    ArrowController* arrow = BuildAimGuide(game, loaded);

    GameObject* shopObject = GameObject::Create("Shop");
    auto* shop = shopObject->AddComponent<ShopController>();
    GameObject* flowObject = GameObject::Create("GameSceneController");
    auto* flow = flowObject->AddComponent<GameSceneController>();
    flow->gamePlayController = game;
    game->gameSceneController = flow;
    BuildHud(game, flow, shop);
    FirstTimeHints::Build(game, arrow->LimitLevel);
    BuildEndMenus(game, flow);
    BuildGameMenus(flow, cameraObject, game->session);
    if (AudioClipManager::instance) flow->gamebackgroundMusic = AudioClipManager::instance->gameMusic;
    if (autoplay) game->gameObject()->AddComponent<AutoPlayer>()->game = game;
}
