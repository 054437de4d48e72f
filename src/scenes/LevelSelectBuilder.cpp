/*
 * Builds the level map scene in code: camera, controller, scrolling map with its buttons, play
 * dialog and the cover for fades. Most steps create an object and store it in a field of
 * LevelSelectController, BranchPairSetup or LevelSelectKeyboard, which run the scene afterwards.
 * The order of creation matters, because later siblings stand in front of earlier ones. Positions
 * come from LevelMapLayout, and the request for a dialog from LevelMapLink.
 */
#include "scenes/LevelSelectBuilder.h"

#include <algorithm>
#include <string>

#include "core/MovingQueue.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyedAnimation.h"
#include "platform/RectFollowsTransform.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "platform/World.h"
#include "scenes/AudioClipManager.h"
#include "scenes/AudioSwitches.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/GameLink.h"
#include "scenes/KeyboardMenu.h"
#include "scenes/LevelMapLayout.h"
#include "scenes/LevelSelectController.h"
#include "scenes/LevelSelectKeyboard.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneNames.h"
#include "scenes/SelectLevel.h"
#include "scenes/UiAnimations.h"

namespace {

// Canvas units per world unit of the map's objects: a button's transform sits at its map
// position divided by this, so the icon's motion queue works in the same space.
constexpr float kUnitsPerWorld = 100;
constexpr float kButtonSize = 124;

// A null parent makes the object a root of the scene.
GameObject* Child(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent ? &parent->transform() : nullptr);
}

using SceneKit::Place;

// Pictures let the pointer through unless asked otherwise, so decorations do not take presses from
// the buttons and tiles behind them.
Image* Picture(GameObject* object, const std::string& sprite, bool catchesPointer = false) {
    auto* image = object->AddComponent<Image>();
    image->sprite = Sprite::Named(sprite);
    image->raycastTarget = catchesPointer;
    return image;
}

GameObject* LevelButton(GameObject* mapCanvas, LevelSelectController* map, int level, Vector2 mapPosition) {
    GameObject* object = Child("Level" + std::to_string(level), mapCanvas);
    // The layout counts x from the map's left edge, but the button is anchored at the bottom
    // centre, so half the width comes off: x = 240 becomes -300. Its transform then gets -3, after
    // division by kUnitsPerWorld.
    Vector2 offset{mapPosition.x - LevelMapLayout::MAP_WIDTH / 2, mapPosition.y};
    Place(object, {0.5f, 0}, offset, {kButtonSize, kButtonSize});
    object->transform().setLocalPosition({offset.x / kUnitsPerWorld, offset.y / kUnitsPerWorld, 0});
    auto* select = object->AddComponent<SelectLevel>();
    select->map = map;
    // Picks the button art by the background tile behind it. A tile's share is 7060 / 5 = 1412
    // units, so y = 3000 gives zone 2 and level_button_3. The min is for the top edge, where y =
    // 7060 would give zone 5, one past the last.
    int zone = std::min(LevelMapLayout::TILE_COUNT - 1,
                        int(mapPosition.y / (LevelMapLayout::MAP_HEIGHT / LevelMapLayout::TILE_COUNT)));
    select->openSprite = Sprite::Named("level_button_" + std::to_string(zone + 1));
    select->lockedSprite = Sprite::Named("level_button_locked");
    // Begins with the locked art; openSprite is stored beside it for an unlocked level.
    Image* image = Picture(object, "level_button_locked", true);
    image->sprite = select->lockedSprite;
    auto* button = object->AddComponent<Button>();
    // The captured pointer is a component of the button's own object, so the two go together.
    button->AddListener([select] { select->Select(); });
    SceneKit::EnsureTouchSize(object, {kButtonSize, kButtonSize});
    UiAnimations::AddButtonEffect(object)->AddClip("LockedShake", UiAnimations::LockedShake());
    GameObject* stars = SceneKit::MakeStarRow(object, "StarContainer", {0.5f, 0.5f}, {0, -62}, 40);
    // Takes the "Full" part of each star, by position in the row. The row must have at least as
    // many children as Stars has entries, each with a child of that name.
    for (size_t j = 0; j < select->Stars.size(); ++j)
        select->Stars[j] = stars->transform().children()[j]->Find("Full")->gameObject();
    select->StarContainer = stars;
    GameObject* lock = Child("Lock", object);
    // The padlock stands a little high so the level's number fits under it.
    Place(lock, {0.5f, 0.5f}, {0, 16}, {62, 62});
    Picture(lock, "lock");
    select->Lock = lock;
    // Both labels hold the same number: a small one under the padlock and a large one near the
    // middle for a button without it.
    select->LockedName = SceneKit::MakeLabel(object, "LockedName", std::to_string(level), {0.5f, 0.5f},
                                             {0, -34}, {kButtonSize, 40}, 30);
    select->MapName = SceneKit::MakeLabel(object, "MapName", std::to_string(level), {0.5f, 0.5f}, {0, 4},
                                          {kButtonSize, kButtonSize}, 54);
    object->SetActive(false);  // the setup shows each button as it fills it
    return object;
}

// Two alpha keys, one at 0 and one at the end: Fade(1, 0, 0.5f) goes from opaque to clear in half
// a second. The result can still take events, as both callers' clips do.
AnimationClip Fade(float from, float to, float seconds) {
    AnimationClip clip;
    clip.Alpha("", {{0, from}, {seconds, to}});
    return clip;
}

// Builds the dialog as a popup inside a dimmer, so switching the dimmer switches both. Level,
// score and objective start as empty labels, which are stored in the map's fields to be filled for
// the chosen level.
void BuildPlayDialog(GameObject* canvas, LevelSelectController* map) {
    GameObject* menu = SceneKit::MakeDimmer(canvas, "ConfirmPlayMenu");
    map->ConfirmPlayMenu = menu;
    GameObject* popup = SceneKit::MakePanel(menu, "ConfirmPlayPopup", {900, 900}, "");
    popup->GetComponent<RectTransform>()->anchoredPosition = {0, 40};
    popup->SetActive(true);  // the menu above it shows and hides the dialog
    map->ConfirmPlayPopup = popup;

    map->LevelText = SceneKit::MakeLabel(popup, "LevelText", "", {0.5f, 1}, {0, -92}, {760, 120}, 80);
    GameObject* stars = SceneKit::MakeStarRow(popup, "HighestStars", {0.5f, 0.5f}, {0, 190}, 170);
    for (size_t j = 0; j < map->HighestStars.size(); ++j)
        map->HighestStars[j] = stars->transform().children()[j]->Find("Full")->gameObject();
    SceneKit::MakeLabel(popup, "HighScoreLabel", Tr("High score"), {0.5f, 0.5f}, {0, 52}, {700, 60}, 44,
                        SceneKit::kButtonOrange);
    map->HighScoreText =
        SceneKit::MakeLabel(popup, "HighScoreText", "", {0.5f, 0.5f}, {0, -14}, {700, 80}, 66);
    map->ObjectiveText =
        SceneKit::MakeLabel(popup, "ObjectiveText", "", {0.5f, 0.5f}, {0, -132}, {780, 130}, 44);

    Button* play = SceneKit::MakeButton(popup, "PlayButton", Tr("Play"), {0.5f, 0.5f}, {0, -300}, {480, 150},
                                        SceneKit::kButtonGreen, [map] { map->PlayGame(); });
    map->PlayButton = play;
    Button* close = SceneKit::MakeIconButton(popup, "CloseButton", "icon_close", {1, 1}, {-50, -50}, 120,
                                             [map] { map->ClosePlayDialog(); });
    auto* keys = popup->AddComponent<KeyboardMenu>();
    // The same two buttons serve pointer and keyboard, so both ways run the same callbacks.
    keys->buttons = {play, close};
}

}  // namespace

void BuildLevelSelectScene() {
    // Has to live to the end of the function: FadeInScene, the last field of the map, is set on
    // the last line.
    World::BuildScope scope;  // fields are set before anything wakes, as a scene file would
    // An audio manager that is already there is kept, so coming back to the map does not add a
    // second one.
    if (!AudioClipManager::instance) Instantiate(AudioClipManager::Template());
    AddAudioSettingOnStart();  // the sound and music switches as the player left them

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().setPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 9.6f;
    camera->backgroundColor = Color::FromRGB(0x7cc95e);

    GameObject* controllerObject = GameObject::Create("LevelSelectController");
    auto* map = controllerObject->AddComponent<LevelSelectController>();
    auto* loader = controllerObject->AddComponent<BranchPairSetup>();
    auto* keys = controllerObject->AddComponent<LevelSelectKeyboard>();
    map->mapLoader = loader;
    keys->controller = map;
    // The map is made with what it remembers and the dialog another scene asked for; the
    // request is taken, so a later visit does not open it again.
    map->Open(LevelMapLink::NextVisit(), GameLink::Run());
    // Clearing before Open would lose the request. Only the dialog is reset; lastVisit stays as it
    // is.
    LevelMapLink::NextVisit().dialog = {};

    GameObject* canvas = SceneKit::MakeCanvas("Canvas");

    GameObject* viewObject = Child("Scroll View", canvas);
    viewObject->AddComponent<RectTransform>()->Stretch();
    auto* scroll = viewObject->AddComponent<ScrollRect>();
    scroll->vertical = true;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Elastic;
    scroll->decelerationRate = 0.135f;
    scroll->scrollSensitivity = 160;
    map->sr = scroll;
    keys->scroll = scroll;

    GameObject* content = Child("Content", viewObject);
    // Anchor and pivot both sit at the bottom centre, so y = 0 is the map's lower edge, as in the
    // layout's units.
    auto* contentRect =
        Place(content, {0.5f, 0}, {0, 0}, {LevelMapLayout::MAP_WIDTH, LevelMapLayout::MAP_HEIGHT}, {0.5f, 0});
    scroll->content = contentRect;
    map->rt = contentRect;

    GameObject* mapCanvas = Child("MapCanvas", content);
    auto* mapRect = mapCanvas->AddComponent<RectTransform>();
    mapRect->Stretch();
    // Matches the pivot of the content, so tiles, buttons and icon share one origin.
    mapRect->pivot = {0.5f, 0};
    map->MapCanvas = mapRect;

    const float tileHeight = LevelMapLayout::MAP_HEIGHT / float(LevelMapLayout::TILE_COUNT);
    for (int t = 0; t < LevelMapLayout::TILE_COUNT; ++t) {
        GameObject* tile = Child("MapTile" + std::to_string(t + 1), mapCanvas);
        // Each tile reaches 4 units past its share at both ends, so that no seam shows: the first
        // covers -4 to 1416 and the second starts at 1408. At 1280 units they are also wider than
        // the 1080 of the map, by 100 on either side.
        Place(tile, {0.5f, 0}, {0, float(t) * tileHeight - LevelMapLayout::TILE_OVERLAP},
              {LevelMapLayout::BACKGROUND_WIDTH, tileHeight + 2 * LevelMapLayout::TILE_OVERLAP}, {0.5f, 0});
        Picture(tile, "map_bg_" + std::to_string(t + 1), true);  // a drag anywhere scrolls
    }

    // Created after the tiles and before the buttons, so it lies over the background and behind
    // the buttons. At 1.3 times their size, about 161 units, it shows as a rim around one.
    GameObject* ring = Child("FocusRing", mapCanvas);
    Place(ring, {0.5f, 0}, {0, 0}, {kButtonSize * 1.3f, kButtonSize * 1.3f});
    Picture(ring, "level_focus");
    ring->SetActive(false);
    keys->FocusRing = ring;

    std::vector<Vector2> layout = LevelMapLayout::Load();
    for (size_t i = 0; i < layout.size(); ++i) {
        // The layout has no level numbers, only their order, so index 0 is level 1. ButtonList and
        // keys->levels are filled in that same order.
        GameObject* button = LevelButton(mapCanvas, map, int(i) + 1, layout[i]);
        loader->ButtonList.emplace_back(button);
        keys->levels.emplace_back(button->GetComponent<SelectLevel>());
    }

    // Last under the map's canvas, so it stands in front of every button.
    GameObject* icon = Child("SquirrelIcon", mapCanvas);
    // The low pivot puts the icon's reference point about 8 units above the picture's bottom edge
    // (0.06 * 130), so the squirrel stands on a spot instead of being centred over it.
    Place(icon, {0.5f, 0}, {0, 0}, {104, 130}, {0.5f, 0.06f});
    Picture(icon, "map_squirrel");
    icon->AddComponent<MovingQueue>();
    // Uses the same scale as the buttons' transforms, so a move to a button's local position also
    // brings the picture there: -3 in the transform is -300 on the map.
    icon->AddComponent<RectFollowsTransform>()->unitsPerWorldUnit = kUnitsPerWorld;
    map->SquirrelIcon = icon;

    // A child of the canvas and not of the content, so it stays in its corner while the map
    // scrolls.
    Button* back = SceneKit::MakeIconButton(canvas, "BackButton", "icon_back", {0, 1}, {100, -100}, 130,
                                            [map] { map->BackToHomeScene(); });
    map->BackButton = back->gameObject();

    // Which level opens a locked one: a short line near the top, clear of the pressed button (the
    // map keeps the player's levels low in the view).
    Image* notice = SceneKit::MakeImage(canvas, "LockedNotice", "panel", {0.5f, 1}, {0, -270}, {940, 140});
    // The notice lies over the map, so without this it would block presses and drags beneath it.
    notice->raycastTarget = false;
    map->LockedNotice = notice->gameObject();
    map->LockedNoticeText = SceneKit::MakeLabel(notice->gameObject(), "LockedNoticeText", "", {0.5f, 0.5f},
                                                {0, 0}, {860, 100}, 52);
    notice->gameObject()->SetActive(false);

    // Made after the map, the back button and the notice, so that the dialog stands in front of
    // them.
    BuildPlayDialog(canvas, map);

    // Made last, so the cover lies over everything on the canvas, the dialog included.
    GameObject* fade = Child("FadeInScene", canvas);
    fade->AddComponent<RectTransform>()->Stretch();
    // Until the map fades in, and once it fades out, the cover takes the presses meant for the
    // buttons under it.
    Image* cover = Picture(fade, "", true);
    cover->color = Color::FromRGB(0x2a1a4a);
    auto* fades = fade->AddComponent<Animation>();
    // Makes an event handler that switches whether the cover takes presses; an object without an
    // Image is left alone.
    auto catchPresses = [](bool catches) {
        return [catches](GameObject& root) {
            if (auto* image = root.GetComponent<Image>()) image->raycastTarget = catches;
        };
    };
    // Both events sit at time 0. The map can be used from the start of the half-second fade in,
    // and is shut off as soon as the fade out begins, not when it ends.
    fades->AddClip("FadeIn", Fade(1, 0, 0.5f).Event(0, catchPresses(false)));
    fades->AddClip("FadeOut", Fade(0, 1, 0.3f).Event(0, catchPresses(true)));
    map->FadeInScene = fade;
}
