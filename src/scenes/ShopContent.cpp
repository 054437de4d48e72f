#include "scenes/ShopContent.h"

#include <array>
#include <string>

#include "gameplay/CoinCloneController.h"
#include "gameplay/GameplayController.h"
#include "gameplay/PowerUpController.h"
#include "gameplay/ShopController.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/PressTaker.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "scenes/DisabledLook.h"
#include "scenes/KeyboardMenu.h"
#include "scenes/SceneKit.h"

namespace {

constexpr Vector2 kMiddle{0.5f, 0.5f};
constexpr Vector2 kBottomLeft{0, 0};

// One power-up as the player sees it on a button: its picture and what it does.
struct PowerLook {
    const char* name;
    const char* icon;  // empty: the caption is the picture
    const char* caption;
};
constexpr std::array<PowerLook, 4> kPowers{{
    {"Wild", "wild", TrNoop("Wild bubble")},
    {"Bomb", "bomb", TrNoop("Bomb bubble")},
    {"ExtendArrow", "", TrNoop("Longer aim")},
    {"MoreTurn", "", TrNoop("More shots")},
}};

// A tall button with the power-up's picture, its caption and (for the shop) its price.
Button* PowerButton(GameObject* panel, const std::string& name, int power, Vector2 position, int price,
                    std::function<void()> onClick) {
    const PowerLook& look = kPowers[size_t(power)];
    Button* button = SceneKit::MakeButton(panel, name, "", kMiddle, position, {330, 300},
                                          SceneKit::kButtonBlue, std::move(onClick), "button_round_plain");
    GameObject* object = button->gameObject();
    if (*look.icon) {
        SceneKit::MakeImage(object, "Icon", look.icon, kMiddle, {0, 45}, {130, 130})->raycastTarget = false;
    } else if (power == 2) {
        // A guide drawn longer: a rising line of aim dots.
        for (int i = 0; i < 4; ++i)
            SceneKit::MakeImage(object, "Dot" + std::to_string(i + 1), "aim_dot_" + std::to_string(i + 1),
                                kMiddle, {-54.f + 36.f * float(i), 5.f + 26.f * float(i)}, {34, 34})
                ->raycastTarget = false;
    } else {
        SceneKit::MakeLabel(object, "Icon", "+5", kMiddle, {0, 45}, {200, 130}, 96);
    }
    // As wide as the round button is at that height, so a long caption ("Bomb bubble") is drawn
    // smaller rather than over its rim.
    SceneKit::MakeLabel(object, "Caption", Tr(look.caption), kMiddle, {0, -55}, {260, 60}, 38);
    if (price > 0) {
        SceneKit::MakeImage(object, "PriceCoin", "coin", kMiddle, {-40, -112}, {50, 50})->raycastTarget =
            false;
        SceneKit::MakeLabel(object, "Price", std::to_string(price), kMiddle, {25, -112}, {90, 56}, 44);
    }
    object->AddComponent<DisabledLook>();
    return button;
}

// The world point the coins fly to. A coin flies to the point's world position taken as its
// place under the point, so the point sits half-way between the world origin and the counter:
// the coin lands on the counter while the camera rests at the origin in play.
void CoinFlight(GameObject* counterIcon, GameplayController* game, ShopController* shop) {
    // The scene is still being built: its camera is found by its tag, not yet as the main one.
    GameObject* eyeObject = GameObject::FindWithTag("MainCamera");
    Camera* camera = eyeObject ? eyeObject->GetComponent<Camera>() : nullptr;
    if (!camera) return;
    Rect r = counterIcon->GetComponent<RectTransform>()->screenRect();
    Vector3 counter = camera->ScreenToWorldPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    Vector3 eye = camera->transform().position();
    GameObject* point = GameObject::Create("ShopPoint", &camera->transform());
    point->transform().setLocalPosition({(counter.x - eye.x) / 2, (counter.y - eye.y) / 2, 10 - 0.5f});
    GameObject* shopObject = GameObject::Create("ShopObject");
    shopObject->transform().setPosition(point->transform().position());
    GameObject* destination = GameObject::Create("CoinDestinationPoint", &shopObject->transform());
    shop->ShopPoint = point;
    shop->ShopObject = shopObject;
    shop->CoinDestinationPoint = destination;
    game->view.CoinAttacher = destination;
    shop->CoinPrefab = {"coinClone", [] {
                            GameObject* coin = GameObject::Create("coinClone");
                            auto* sprite = coin->AddComponent<SpriteRenderer>();
                            sprite->sprite = Sprite::Named("coin", {0.42f, 0.42f});
                            sprite->sortingOrder = 40;
                            coin->AddComponent<CoinCloneController>();
                            return coin;
                        }};
}

void ShopPanel(GameObject* hud, ShopController* shop) {
    GameObject* panel = SceneKit::MakePanel(hud, "ShopPanel", {860, 1000}, Tr("Shop"));
    std::array<Ref<Button>*, 4> slots{&shop->BTN_Wild, &shop->BTN_Bomb, &shop->BTN_ExtendArrowm,
                                      &shop->BTN_MoreTurn};
    for (int power = 0; power < 4; ++power) {
        Vector2 at{power % 2 == 0 ? -180.f : 180.f, power < 2 ? 150.f : -180.f};
        *slots[size_t(power)] =
            PowerButton(panel, "Buy" + std::string(kPowers[size_t(power)].name), power, at,
                        ShopController::PriceOf(power), [shop, power] { shop->ChoosePower(power); });
    }
    shop->CloseShopButton =
        SceneKit::MakeButton(panel, "CloseShopButton", Tr("Close"), kMiddle, {0, -410}, {360, 120},
                             SceneKit::kButtonOrange, [shop] { shop->CloseShopButtonAction(); });
    auto* keys = panel->AddComponent<KeyboardMenu>();
    for (Ref<Button>* slot : slots) keys->buttons.push_back(*slot);
    keys->buttons.push_back(shop->CloseShopButton);
    shop->ShopPanel = panel;
    // While it is open, no press reaches the game: the aim waits until it closes.
    panel->AddComponent<PressTaker>()->modal = true;
}

void PowerMeter(GameObject* hud) {
    GameObject* meterObject = SceneKit::MakeNode(hud, "PowerMeter", kBottomLeft, {0, 0}, {0, 0});
    auto* power = meterObject->AddComponent<PowerUpController>();

    GameObject* bar = SceneKit::MakeNode(hud, "PowerFiller", kBottomLeft, {250, 300}, {200, 30});
    SceneKit::MakeImage(bar, "Frame", "star_bar_frame", kMiddle, {0, 0}, {200, 30})->raycastTarget = false;
    Image* fill = SceneKit::MakeImage(bar, "Fill", "star_bar_fill", kMiddle, {0, 0}, {200, 30});
    fill->raycastTarget = false;
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    auto* slider = bar->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = PowerUpController::PROGRESS_FULL;
    slider->interactable = false;
    slider->fillImage = fill;
    power->PowerFiller = slider;

    power->PowerButton = SceneKit::MakeIconButton(
        hud, "PowerButton", "thunder_mark", kBottomLeft, {90, 300}, 110, [power] { power->ShowPowerPanel(); },
        SceneKit::kButtonOrange);
    power->PowerButton->gameObject()->AddComponent<DisabledLook>();

    GameObject* panel = SceneKit::MakePanel(hud, "PowerUpSelectPanel", {860, 1000}, Tr("Power"));
    std::array<Ref<Button>*, 4> slots{&power->BtnWild, &power->BtnBomb, &power->BtnUpgradeArrow,
                                      &power->BtnMoreTurn};
    for (int id = 0; id < 4; ++id) {
        Vector2 at{id % 2 == 0 ? -180.f : 180.f, id < 2 ? 150.f : -180.f};
        *slots[size_t(id)] = PowerButton(panel, "Use" + std::string(kPowers[size_t(id)].name), id, at, 0,
                                         [power, id] { power->ChoosePower(id); });
    }
    Button* close =
        SceneKit::MakeButton(panel, "ClosePowerButton", Tr("Close"), kMiddle, {0, -410}, {360, 120},
                             SceneKit::kButtonOrange, [power] { power->HidePowerPanel(); });
    auto* keys = panel->AddComponent<KeyboardMenu>();
    for (Ref<Button>* slot : slots) keys->buttons.push_back(*slot);
    keys->buttons.emplace_back(close);
    power->PowerUpSelectPanel = panel;
}

}  // namespace

void BuildShopContent(GameObject* hud, GameplayController* game, ShopController* shop) {
    // The paw button opens the shop once play has begun.
    Button* open = SceneKit::MakeIconButton(hud, "ShopButton", "coin", kBottomLeft, {90, 160}, 120,
                                            [shop] { shop->ShowShopButtonAction(); });
    // Starts disabled, so it does not react until something switches it on through
    // shop->ShopButton.
    open->interactable = false;
    shop->ShopButton = open;

    Image* icon = SceneKit::MakeImage(hud, "CoinIcon", "coin", kBottomLeft, {60, 55}, {60, 60});
    // The icon is only a picture and must not catch presses meant for what lies below it.
    icon->raycastTarget = false;
    shop->HUD_CoinCounter = SceneKit::MakeLabel(hud, "CoinCounter", "0", kBottomLeft, {165, 55}, {150, 70},
                                                52, SceneKit::kTitleColor, TextAnchor::MiddleLeft);
    // Needs the icon made above, since the coins' target is worked out from its rectangle.
    CoinFlight(icon->gameObject(), game, shop);

    PowerMeter(hud);
    // Made last, so the shop panel draws over the buttons, counter and meter that share the HUD.
    ShopPanel(hud, shop);
}
