#include "scenes/LevelSelectBuilder.h"

#include <algorithm>
#include <string>

#include "gameplay/MovingQueue.h"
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
#include "platform/World.h"
#include "scenes/AudioClipManager.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/LevelMapLayout.h"
#include "scenes/LevelSelectController.h"
#include "scenes/LevelSelectKeyboard.h"
#include "scenes/SelectLevel.h"
#include "scenes/UiAnimations.h"

namespace {

// Canvas units per world unit of the map's objects: a button's transform sits at its map
// position divided by this, so the icon's motion queue works in the same space.
constexpr float kUnitsPerWorld = 100;
constexpr float kButtonSize = 124;
constexpr Color kTextLight{1, 0.98f, 0.92f, 1};
const Color kTextDark = Color::FromRGB(0x4a2a6a);

GameObject* Child(const std::string& name, GameObject* parent) {
    return GameObject::Create(name, parent ? &parent->transform() : nullptr);
}

RectTransform* Place(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size,
                     Vector2 pivot = {0.5f, 0.5f}) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

Image* Picture(GameObject* object, const std::string& sprite, bool catchesPointer = false) {
    auto* image = object->AddComponent<Image>();
    image->sprite = Sprite::Named(sprite);
    image->raycastTarget = catchesPointer;
    return image;
}

// A label with a soft dark copy underneath, so light text reads on any background.
Text* Label(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
            float fontSize, Color color, bool shadow) {
    if (shadow) {
        GameObject* under = Child(name + "Shadow", parent);
        Place(under, anchor, position + Vector2{0, -4}, size);
        auto* text = under->AddComponent<Text>();
        text->fontSize = fontSize;
        text->bold = true;
        text->color = {0.16f, 0.08f, 0.24f, 0.55f};
    }
    GameObject* object = Child(name, parent);
    Place(object, anchor, position, size);
    auto* text = object->AddComponent<Text>();
    text->fontSize = fontSize;
    text->bold = true;
    text->color = color;
    return text;
}

Button* RoundButton(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, float size,
                    const std::string& icon) {
    GameObject* object = Child(name, parent);
    Place(object, anchor, position, {size, size});
    Picture(object, "button_round", true);
    auto* button = object->AddComponent<Button>();
    UiAnimations::AddButtonEffect(object);
    GameObject* iconObject = Child("Icon", object);
    Place(iconObject, {0.5f, 0.5f}, {0, 4}, {size * 0.6f, size * 0.6f});
    Picture(iconObject, icon);
    return button;
}

// The stars of a level button: three slots in a shallow arc under it, and the earned ones.
void AddButtonStars(GameObject* button, SelectLevel* level) {
    GameObject* container = Child("StarContainer", button);
    Place(container, {0.5f, 0.5f}, {0, -66}, {150, 50});
    const Vector2 at[3] = {{-40, 6}, {0, -4}, {40, 6}};
    for (size_t j = 0; j < 3; ++j) {
        GameObject* slot = Child("Slot" + std::to_string(j + 1), container);
        Place(slot, {0.5f, 0.5f}, at[j], {42, 42});
        Picture(slot, "star_empty");
        GameObject* star = Child("Star" + std::to_string(j + 1), slot);
        star->AddComponent<RectTransform>()->Stretch();
        Picture(star, "star_full");
        star->SetActive(false);
        level->Stars[j] = star;
    }
    level->StarContainer = container;
}

GameObject* LevelButton(GameObject* mapCanvas, int level, Vector2 mapPosition) {
    GameObject* object = Child("Level" + std::to_string(level), mapCanvas);
    Vector2 offset{mapPosition.x - LevelMapLayout::MAP_WIDTH / 2, mapPosition.y};
    Place(object, {0.5f, 0}, offset, {kButtonSize, kButtonSize});
    object->transform().setLocalPosition({offset.x / kUnitsPerWorld, offset.y / kUnitsPerWorld, 0});
    auto* select = object->AddComponent<SelectLevel>();
    int zone = std::min(LevelMapLayout::TILE_COUNT - 1,
                        int(mapPosition.y / (LevelMapLayout::MAP_HEIGHT / LevelMapLayout::TILE_COUNT)));
    select->openSprite = Sprite::Named("level_button_" + std::to_string(zone + 1));
    select->lockedSprite = Sprite::Named("level_button_locked");
    Image* image = Picture(object, "level_button_locked", true);
    image->sprite = select->lockedSprite;
    auto* button = object->AddComponent<Button>();
    button->AddListener([select] { select->Select(); });
    UiAnimations::AddButtonEffect(object);
    AddButtonStars(object, select);
    GameObject* lock = Child("Lock", object);
    Place(lock, {0.5f, 0.5f}, {0, 2}, {70, 70});
    Picture(lock, "lock");
    select->Lock = lock;
    select->MapName = Label(object, "MapName", {0.5f, 0.5f}, {0, 4}, {kButtonSize, kButtonSize}, 54, kTextLight, false);
    object->SetActive(false);  // the setup shows each button as it fills it
    return object;
}

AnimationClip Fade(float from, float to, float seconds) {
    AnimationClip clip;
    clip.Alpha("", {{0, from}, {seconds, to}});
    return clip;
}

void BuildPlayDialog(GameObject* canvas, LevelSelectController* map) {
    GameObject* menu = Child("ConfirmPlayMenu", canvas);
    menu->AddComponent<RectTransform>()->Stretch();
    Image* dim = Picture(menu, "", true);  // catches every press meant for the map below
    dim->color = {0.08f, 0.03f, 0.14f, 0.6f};
    map->ConfirmPlayMenu = menu;

    GameObject* popup = Child("ConfirmPlayPopup", menu);
    Place(popup, {0.5f, 0.5f}, {0, 40}, {880, 880});
    Picture(popup, "panel", true);
    map->ConfirmPlayPopup = popup;

    map->LevelText = Label(popup, "LevelText", {0.5f, 1}, {0, -82}, {700, 100}, 68, kTextLight, true);
    const Vector2 starAt[3] = {{-200, 200}, {0, 235}, {200, 200}};
    const float starSize[3] = {170, 200, 170};
    for (size_t j = 0; j < 3; ++j) {
        GameObject* slot = Child("StarSlot" + std::to_string(j + 1), popup);
        Place(slot, {0.5f, 0.5f}, starAt[j], {starSize[j], starSize[j]});
        Picture(slot, "star_empty");
        GameObject* star = Child("HighestStar" + std::to_string(j + 1), slot);
        star->AddComponent<RectTransform>()->Stretch();
        Picture(star, "star_full");
        map->HighestStars[j] = star;
    }
    Label(popup, "HighScoreLabel", {0.5f, 0.5f}, {0, 70}, {700, 60}, 40, Color::FromRGB(0x8a5ab0), false)->text =
        "High score";
    map->HighScoreText = Label(popup, "HighScoreText", {0.5f, 0.5f}, {0, 8}, {700, 80}, 64, kTextDark, false);
    map->ObjectiveText = Label(popup, "ObjectiveText", {0.5f, 0.5f}, {0, -110}, {760, 130}, 42, kTextDark, false);

    GameObject* play = Child("PlayButton", popup);
    Place(play, {0.5f, 0.5f}, {0, -290}, {460, 150});
    Picture(play, "button_wide", true);
    auto* playButton = play->AddComponent<Button>();
    UiAnimations::AddButtonEffect(play);
    Label(play, "Label", {0.5f, 0.5f}, {0, 6}, {440, 130}, 66, kTextLight, true)->text = "Play";
    playButton->AddListener([map] { map->PlayGame(); });
    map->PlayButton = playButton;

    Button* close = RoundButton(popup, "CloseButton", {1, 1}, {-40, -40}, 120, "icon_close");
    close->AddListener([map] { map->ClosePlayDialog(); });
    menu->SetActive(false);
}

}  // namespace

const std::string& LevelSelectSceneName() {
    static const std::string name = "LevelSelect";
    return name;
}

void BuildLevelSelectScene() {
    World::BuildScope scope;  // fields are set before anything wakes, as a scene file would
    // A map that someone opened without a reset would show no buttons at all.
    BranchPairSetup::ResetAllValue();
    if (!AudioClipManager::instance) Instantiate(AudioClipManager::Template());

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

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->Stretch();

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
    auto* contentRect = Place(content, {0.5f, 0}, {0, 0}, {LevelMapLayout::MAP_WIDTH, LevelMapLayout::MAP_HEIGHT},
                              {0.5f, 0});
    scroll->content = contentRect;
    map->rt = contentRect;

    GameObject* mapCanvas = Child("MapCanvas", content);
    auto* mapRect = mapCanvas->AddComponent<RectTransform>();
    mapRect->Stretch();
    mapRect->pivot = {0.5f, 0};
    map->MapCanvas = mapRect;

    const float tileHeight = LevelMapLayout::MAP_HEIGHT / float(LevelMapLayout::TILE_COUNT);
    for (int t = 0; t < LevelMapLayout::TILE_COUNT; ++t) {
        GameObject* tile = Child("MapTile" + std::to_string(t + 1), mapCanvas);
        Place(tile, {0.5f, 0}, {0, float(t) * tileHeight - LevelMapLayout::TILE_OVERLAP},
              {LevelMapLayout::BACKGROUND_WIDTH, tileHeight + 2 * LevelMapLayout::TILE_OVERLAP}, {0.5f, 0});
        Picture(tile, "map_bg_" + std::to_string(t + 1), true);  // a drag anywhere scrolls
    }

    GameObject* ring = Child("FocusRing", mapCanvas);
    Place(ring, {0.5f, 0}, {0, 0}, {kButtonSize * 1.3f, kButtonSize * 1.3f});
    Picture(ring, "level_focus");
    ring->SetActive(false);
    keys->FocusRing = ring;

    std::vector<Vector2> layout = LevelMapLayout::Load();
    for (size_t i = 0; i < layout.size(); ++i) {
        GameObject* button = LevelButton(mapCanvas, int(i) + 1, layout[i]);
        loader->ButtonList.emplace_back(button);
        keys->levels.emplace_back(button->GetComponent<SelectLevel>());
    }

    // Last under the map's canvas, so it stands in front of every button.
    GameObject* icon = Child("SquirrelIcon", mapCanvas);
    Place(icon, {0.5f, 0}, {0, 0}, {104, 130}, {0.5f, 0.06f});
    Picture(icon, "map_squirrel");
    icon->AddComponent<MovingQueue>();
    icon->AddComponent<RectFollowsTransform>()->unitsPerWorldUnit = kUnitsPerWorld;
    map->SquirrelIcon = icon;

    Button* back = RoundButton(canvas, "BackButton", {0, 1}, {100, -100}, 130, "icon_back");
    back->AddListener([map] { map->BackToHomeScene(); });
    map->BackButton = back->gameObject();

    BuildPlayDialog(canvas, map);

    GameObject* fade = Child("FadeInScene", canvas);
    fade->AddComponent<RectTransform>()->Stretch();
    Image* cover = Picture(fade, "");
    cover->color = Color::FromRGB(0x2a1a4a);
    auto* fades = fade->AddComponent<Animation>();
    fades->AddClip("FadeIn", Fade(1, 0, 0.5f));
    fades->AddClip("FadeOut", Fade(0, 1, 0.3f));
    map->FadeInScene = fade;
}
