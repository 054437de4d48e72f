#include "scenes/EndMenus.h"

#include <string>

#include "gameplay/GameplayController.h"
#include "gameplay/GameplaySound.h"
#include "gameplay/IGameSceneController.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyedAnimation.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "scenes/MenuPanel.h"
#include "scenes/UiAnimations.h"

namespace {

constexpr unsigned kInk = 0x5a3a1a;
constexpr unsigned kTitleInk = 0x7a3e9d;

GameObject* Element(const std::string& name, GameObject* parent, Vector2 position, Vector2 size) {
    GameObject* object = GameObject::Create(name, &parent->transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

Text* Words(GameObject* parent, const std::string& name, Vector2 position, float fontSize, unsigned ink,
            const std::string& text = "") {
    GameObject* object = Element(name, parent, position, {760, fontSize * 1.6f});
    auto* words = object->AddComponent<Text>();
    words->text = text;
    words->fontSize = fontSize;
    words->bold = true;
    words->color = Color::FromRGB(ink);
    return words;
}

// A wide button with a label; a press goes through the menu so that it waits for the menu to
// be open and shows its press before acting.
void MenuButton(GameObject* panel, MenuPanel* menu, const std::string& label, int action, Vector2 position) {
    GameObject* object = Element("Button" + label, panel, position, {340, 150});
    object->AddComponent<Image>()->sprite = Sprite::Named("button_wide");
    auto* button = object->AddComponent<Button>();
    UiAnimations::AddButtonEffect(object);
    Words(object, "Label", {0, 4}, 52, 0xfff4d6, label)
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->sizeDelta = {320, 90};
    Ref<GameObject> self = object;
    button->AddListener([menu, self, action] {
        if (!menu->ready()) return;
        if (auto* effect = self ? self->GetComponent<Animation>() : nullptr) effect->Play("ButtonEffect");
        GameplaySound::Play(GameplaySound::sfxClick);
        menu->Press(action);
    });
}

GameObject* Panel(GameObject* canvas, const std::string& name, Vector2 size, IGameSceneController* flow,
                  int keyAction) {
    GameObject* panel = Element(name, canvas, {0, 40}, size);
    panel->AddComponent<Image>()->sprite = Sprite::Named("panel");
    auto* menu = panel->AddComponent<MenuPanel>();
    menu->keyAction = keyAction;
    Ref<IGameSceneController> target = flow;
    menu->onAction = [target](int index) {
        if (target) target->DoAction(index);
    };
    panel->SetActive(false);
    return panel;
}

// The row of three stars: empty sockets, each with the lit star (the end of game switches it
// on) that pops in when it appears.
void StarRow(GameObject* panel, GameplayController* game) {
    AnimationClip pop;
    pop.Scale("", {{0, {0.2f, 0.2f, 1}}, {0.18f, {1.25f, 1.25f, 1}}, {0.32f, {1, 1, 1}}});
    for (size_t k = 0; k < 3; ++k) {
        float x = -230.f + 230.f * float(k);
        float y = k == 1 ? 300.f : 270.f;
        GameObject* socket = Element("StarSocket" + std::to_string(k + 1), panel, {x, y}, {190, 190});
        socket->AddComponent<Image>()->sprite = Sprite::Named("star_empty");
        GameObject* star = Element("Star" + std::to_string(k + 1), socket, {0, 0}, {190, 190});
        star->AddComponent<Image>()->sprite = Sprite::Named("star_full");
        auto* animation = star->AddComponent<Animation>();
        animation->AddClip("Pop", pop);
        animation->defaultClip = "Pop";
        star->SetActive(false);
        game->StarDisplay[k] = star;
    }
}

// "ShrinkToOne": the stamp lands from large to its size; until then it is not seen.
void HighScoreStamp(GameObject* panel, GameplayController* game) {
    GameObject* stamp = Element("HighScoreStamp", panel, {250, 20}, {260, 100});
    stamp->transform().setEulerAngles({0, 0, -14});
    stamp->transform().setLocalScale({0, 0, 1});
    stamp->AddComponent<Image>()->color = Color::FromRGB(0xff5a5f);
    Words(stamp, "Text", {0, 2}, 40, 0xfff4d6, "NEW BEST")
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->sizeDelta = {250, 80};
    AnimationClip shrink;
    shrink.Scale("", {{0, {3.f, 3.f, 1}}, {0.35f, {0.9f, 0.9f, 1}}, {0.45f, {1, 1, 1}}});
    auto* animation = stamp->AddComponent<Animation>();
    animation->AddClip("ShrinkToOne", shrink);
    game->HighScoreStamp = stamp;
}

}  // namespace

void BuildEndMenus(GameplayController* game, IGameSceneController* flow) {
    GameObject* canvasObject = GameObject::Create("Menus");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->sortingOrder = 10;
    canvasObject->AddComponent<RectTransform>()->Stretch();

    // The dimming catches every press, so nothing below a menu reacts.
    GameObject* dim = GameObject::Create("PopupBackground", &canvasObject->transform());
    dim->AddComponent<RectTransform>()->Stretch();
    dim->AddComponent<Image>()->color = Color{0.08f, 0.05f, 0.15f, 0.55f};
    dim->SetActive(false);
    flow->PopupBackground = dim;

    GameObject* win = Panel(canvasObject, "WinMenu", {900, 1080}, flow, 0);
    Text* title = Words(win, "Level Label", {0, 440}, 72, kTitleInk);
    game->txtLevelLabels.emplace_back(title);
    StarRow(win, game);
    game->txtWinScore = Words(win, "WinScore", {0, 90}, 60, kInk);
    game->txtWinHighScore = Words(win, "WinHighScore", {0, -10}, 46, kInk);
    game->txtWinCoin = Words(win, "WinCoin", {0, -100}, 46, 0xb7791f);
    HighScoreStamp(win, game);
    auto* winMenu = win->GetComponent<MenuPanel>();
    MenuButton(win, winMenu, "Next", 0, {0, -260});
    MenuButton(win, winMenu, "Restart", 1, {-180, -430});
    MenuButton(win, winMenu, "Home", 2, {180, -430});
    flow->WinMenu = win;

    GameObject* lose = Panel(canvasObject, "LoseMenu", {900, 820}, flow, 1);
    Words(lose, "Title", {0, 290}, 72, kTitleInk, "Game over");
    Text* loseLevel = Words(lose, "Level Label", {0, 180}, 48, kInk);
    game->txtLevelLabels.emplace_back(loseLevel);
    game->txtLoseScore = Words(lose, "LoseScore", {0, 30}, 64, kInk, "Score: 0");
    auto* loseMenu = lose->GetComponent<MenuPanel>();
    MenuButton(lose, loseMenu, "Restart", 1, {-180, -240});
    MenuButton(lose, loseMenu, "Home", 2, {180, -240});
    flow->LoseMenu = lose;
}
