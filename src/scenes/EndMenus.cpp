#include "scenes/EndMenus.h"

#include <string>
#include <vector>

#include "gameplay/GameplayController.h"
#include "gameplay/IGameSceneController.h"
#include "gameplay/ShopController.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyedAnimation.h"
#include "platform/PressTaker.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "scenes/DisabledLook.h"
#include "scenes/EndlessRunCard.h"
#include "scenes/KeyboardMenu.h"
#include "scenes/LeaveButton.h"
#include "scenes/MenuPanel.h"
#include "scenes/SceneKit.h"
#include "scenes/SecondChanceOffer.h"

namespace {

constexpr Vector2 kMiddle{0.5f, 0.5f};
constexpr Color kInk = Color::FromRGB(0x5a3a1a);
constexpr Color kCoinInk = Color::FromRGB(0xb7791f);

// A plain line of text on the panel's light middle, where an outline would only blur it.
Text* Line(GameObject* panel, const std::string& name, Vector2 position, float fontSize, Color ink,
           const std::string& text = "") {
    GameObject* object = SceneKit::MakeNode(panel, name, kMiddle, position, {760, fontSize * 1.6f});
    auto* line = object->AddComponent<Text>();
    line->text = text;
    line->fontSize = fontSize;
    line->bold = true;
    line->color = ink;
    return line;
}

// A menu panel whose buttons pass their action index to the flow, once it is fully open.
GameObject* Menu(GameObject* canvas, const std::string& name, Vector2 size, IGameSceneController* flow) {
    GameObject* panel = SceneKit::MakePanel(canvas, name, size, " ");
    panel->GetComponent<RectTransform>()->anchoredPosition = {0, 40};
    auto* menu = panel->AddComponent<MenuPanel>();
    Ref<IGameSceneController> target = flow;
    menu->onAction = [target](int index) {
        if (target) target->DoAction(index);
    };
    panel->AddComponent<KeyboardMenu>();
    return panel;
}

Button* MenuButton(GameObject* panel, const std::string& name, const std::string& label, int action,
                   Vector2 position, Vector2 size, Color colour, const std::string& icon = "") {
    auto* menu = panel->GetComponent<MenuPanel>();
    Button* button = icon.empty() ? SceneKit::MakeButton(panel, name, label, kMiddle, position, size, colour)
                                  : SceneKit::MakeIconLabelButton(panel, name, icon, label, kMiddle, position,
                                                                  size, colour);
    Ref<Button> self = button;
    button->AddListener([menu, self, action] {
        if (!menu->ready()) return;
        SceneKit::PlayButtonEffect(self.get());
        menu->Press(action);
    });
    panel->GetComponent<KeyboardMenu>()->buttons.emplace_back(button);
    return button;
}

// The three stars: the win lights them one by one, and each pops in as it appears.
GameObject* Stars(GameObject* panel, GameplayController* game) {
    GameObject* row = SceneKit::MakeStarRow(panel, "Stars", kMiddle, {0, 270}, 190);
    AnimationClip pop;
    pop.Scale("", {{0, {0.2f, 0.2f, 1}}, {0.18f, {1.25f, 1.25f, 1}}, {0.32f, {1, 1, 1}}});
    const auto& sockets = row->transform().children();
    for (size_t k = 0; k < 3 && k < sockets.size(); ++k) {
        for (Transform* child : sockets[k]->children()) {
            if (child->gameObject()->name != "Full") continue;
            auto* animation = child->gameObject()->AddComponent<Animation>();
            animation->AddClip("Pop", pop);
            animation->defaultClip = "Pop";
            game->view.StarDisplay[k] = child->gameObject();
        }
    }
    return row;
}

// "ShrinkToOne": the stamp lands from large to its size; until then it is not seen.
GameObject* MakeStamp(GameObject* panel, Vector2 position) {
    Image* stamp = SceneKit::MakeImage(panel, "HighScoreStamp", "", {1, 0.5f}, position, {190, 76},
                                       Color::FromRGB(0xff5a5f));
    stamp->raycastTarget = false;
    GameObject* object = stamp->gameObject();
    object->transform().setEulerAngles({0, 0, -16});
    object->transform().setLocalScale({0, 0, 1});
    SceneKit::MakeLabel(object, "Text", Tr("NEW BEST"), kMiddle, {0, 2}, {180, 64}, 32);
    AnimationClip shrink;
    shrink.Scale("", {{0, {3.f, 3.f, 1}}, {0.35f, {0.9f, 0.9f, 1}}, {0.45f, {1, 1, 1}}});
    object->AddComponent<Animation>()->AddClip("ShrinkToOne", shrink);
    return object;
}

void Stamp(GameObject* panel, GameplayController* game) {
    // Beside the score line, on the panel's right edge, clear of the stars and the numbers.
    game->view.HighScoreStamp = MakeStamp(panel, {-140, 150});
}

// The lose menu's "+5 shots for 20 coins": shown while the game offers it, pressable while the
// balance covers it (greyed, the price still on it, when short).
void SecondChance(GameObject* canvas, GameObject* lose, GameplayController* game) {
    // TRANSLATORS: the first {} is the number of shots (5), the second the price in coins (20).
    const char* price = Tr("+{} shots for {} coins");
    const std::string label =
        WithCount(WithCount(price, GameRules::SECOND_CHANCE_SHOTS).c_str(), GameRules::SECOND_CHANCE_PRICE);
    Button* button = MenuButton(lose, "ButtonSecondChance", label, IGameSceneController::SECOND_CHANCE_ACTION,
                                {0, -80}, {640, 140}, SceneKit::kButtonOrange);
    button->gameObject()->AddComponent<DisabledLook>();
    lose->GetComponent<MenuPanel>()->RequireFor(button, [] {
        const ShopController* shop = ShopController::Instance;
        return shop && shop->CurrentCoin >= GameRules::SECOND_CHANCE_PRICE;
    });
    auto* offer = canvas->AddComponent<SecondChanceOffer>();
    offer->game = game;
    offer->button = button->gameObject();
    button->gameObject()->SetActive(false);
}

// An endless run's game over also shows the endless best, stamped when the run beat it.
void EndlessRecord(GameObject* canvas, GameObject* lose) {
    auto* card = canvas->AddComponent<EndlessRunCard>();
    card->loseMenu = lose;
    card->bestLine = Line(lose, "EndlessBest", {0, -70}, 44, kInk);
    GameObject* stamp = MakeStamp(lose, {-150, 120});
    stamp->SetActive(false);
    card->newBestStamp = stamp;
}

}  // namespace

void BuildEndMenus(GameplayController* game, IGameSceneController* flow) {
    GameObject* canvas = SceneKit::MakeCanvas("Menus", 10);
    canvas->AddComponent<PressTaker>();  // a press on a menu is the menu's
    flow->PopupBackground = SceneKit::MakeDimmer(canvas);

    GameObject* win = Menu(canvas, "WinMenu", {900, 1120}, flow);
    game->view.txtLevelLabels.emplace_back(SceneKit::PanelTitle(win));
    GameObject* stars = Stars(win, game);
    if (game->session.endless()) {
        // An endless level earns no stars and its lines hold bare numbers: the row of grey stars
        // goes, and captions say which number is which.
        stars->SetActive(false);
        Line(win, "WinScoreCaption", {0, 250}, 40, kInk, Tr("Score"));
        game->view.txtWinScore = Line(win, "WinScore", {0, 170}, 72, kInk);
        Line(win, "WinHighScoreCaption", {0, 60}, 36, kInk, Tr("Highscore"));
        game->view.txtWinHighScore = Line(win, "WinHighScore", {0, -5}, 52, kInk);
    } else {
        game->view.txtWinScore = Line(win, "WinScore", {0, 80}, 64, kInk);
        game->view.txtWinHighScore = Line(win, "WinHighScore", {0, -10}, 46, kInk);
    }
    game->view.txtWinCoin = Line(win, "WinCoin", {0, -90}, 46, kCoinInk);
    Stamp(win, game);
    MenuButton(win, "ButtonNext", Tr("Next"), 0, {0, -240}, {480, 160}, SceneKit::kButtonGreen);
    MenuButton(win, "ButtonRestart", Tr("Restart"), 1, {-185, -420}, {330, 140}, SceneKit::kButtonOrange);
    const LeaveButton leave = LeaveButton::For(game->session);
    MenuButton(win, "ButtonHome", leave.label, 2, {185, -420}, {330, 140}, SceneKit::kButtonBlue, leave.icon);
    flow->WinMenu = win;

    // A puzzle level's game over has room for the second chance between the score and the ways out.
    const bool puzzle = game->session.puzzle();
    const float lift = puzzle ? 60 : 0;
    GameObject* lose = Menu(canvas, "LoseMenu", {900, puzzle ? 980.f : 860.f}, flow);
    SceneKit::PanelTitle(lose)->text = Tr("Game over");
    game->view.txtLevelLabels.emplace_back(Line(lose, "Level Label", {0, 150 + lift}, 52, kInk));
    game->view.txtLoseScore =
        Line(lose, "LoseScore", {0, 30 + lift}, 68, kInk, WithCount(Tr("Score: {}"), 0));
    if (!puzzle) EndlessRecord(canvas, lose);
    MenuButton(lose, "ButtonRestart", Tr("Restart"), 1, {-185, -240 - lift}, {330, 150},
               SceneKit::kButtonGreen);
    MenuButton(lose, "ButtonHome", leave.label, 2, {185, -240 - lift}, {330, 150}, SceneKit::kButtonBlue,
               leave.icon);
    // Last among the keys, so that Enter on a fresh menu never spends coins.
    if (puzzle) SecondChance(canvas, lose, game);
    flow->LoseMenu = lose;
}
