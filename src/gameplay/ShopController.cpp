/*
 * Keeps the coin balance, sells power-ups for it and slides the shop panel in and out. CurrentCoin
 * is a working copy of the stored balance: GiveCoin and Pay change it, write it back, save and
 * then refresh the counter and buttons. A purchase runs through ChoosePower, which pays first,
 * hands the power to the game and closes the panel. Showing and hiding both go through Slide, and
 * pos, read once in Awake, is the panel's resting place for both.
 */
#include "gameplay/ShopController.h"

#include <algorithm>
#include <string>

#include "core/EventLog.h"
#include "core/GameplaySound.h"
#include "data/CoinBalance.h"
#include "data/ProgressStore.h"
#include "gameplay/CoinCloneController.h"
#include "gameplay/GameplayController.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/Easing.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace {
// Canvas units per world unit: a panel placed on a canvas moves in canvas units.
float CanvasUnitsPerWorldUnit(const GameObject* panel) {
    // With a screen 800 pixels high and a half height of 4, a world unit is 100 pixels; on a
    // canvas scaled by 2 that makes 50 canvas units. Without a camera a half height of 4 is
    // assumed, and without a canvas a scale of 1.
    const Canvas* canvas = Canvas::Of(panel);
    const Camera* camera = Camera::main();
    float halfHeight = camera ? camera->orthographicSize.get() : 4.f;
    float pixelsPerUnit = float(Screen::height) / (2.f * halfHeight);
    float scale = canvas ? canvas->scaleFactor() : 1.f;
    return scale > 0 ? pixelsPerUnit / scale : pixelsPerUnit;
}
}  // namespace

int ShopController::PriceOf(int power) {
    switch (power) {
        case 0:
            return PRICE_WILD;
        case 1:
            return PRICE_BOMB;
        case 2:
            return PRICE_ARROW;
        case 3:
            return PRICE_MORE_TURNS;
        default:
            return 0;
    }
}

void ShopController::Awake() {
    Instance = this;
    CurrentCoin = ProgressStore::Coins();
    // Read before any slide has moved the panel; later it would record a place on the way.
    pos = PanelPosition();
    // Invoke finds these by name, so the strings must match those used in the two button actions.
    RegisterInvokable("ShowShopPanel", [this] { ShowShopPanel(); });
    RegisterInvokable("HideShopPanel", [this] { HideShopPanel(); });
    UpdateShop(true);
}

void ShopController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ShopController::Update() {
    GameplayController* game = GameplayController::Instance;
    if (game && !game->gameStarted && ShopObject && ShopPoint)
        ShopObject->transform().setPosition(ShopPoint->transform().position());
    // A game that ends under the open shop (the last shot landed while it was up) takes it away:
    // nothing bought now could be used.
    if (game && game->gameEnded && ShopPanel && ShopPanel->activeSelf() && !closingForEnd_) {
        // The panel stays active until its slide ends, so without this flag each frame would
        // restart the slide from the beginning and it would not finish. ShowShopPanel lowers it
        // again.
        closingForEnd_ = true;
        HideShopPanel();
    }
    // The S key (a controller's left shoulder) is the paw button for keyboard players.
    if (Input::GetKeyDown(KeyCode::S) && ShopButton && ShopButton->interactable &&
        ShopButton->gameObject()->activeInHierarchy())
        ShowShopButtonAction();
}

void ShopController::UpdateShop(bool updateButtonVisible) {
    if (HUD_CoinCounter) HUD_CoinCounter->text = std::to_string(CurrentCoin);
    if (!updateButtonVisible) return;
    const std::pair<Ref<Button>*, int> buttons[] = {{&BTN_Wild, PRICE_WILD},
                                                    {&BTN_Bomb, PRICE_BOMB},
                                                    {&BTN_ExtendArrowm, PRICE_ARROW},
                                                    {&BTN_MoreTurn, PRICE_MORE_TURNS}};
    // A balance equal to the price is enough, the same limit that Pay applies.
    for (auto [button, price] : buttons)
        if (*button) (*button)->interactable = CurrentCoin >= price;
}

// Needed whenever the stored coins change elsewhere, as when a win's results are stored. A stale
// copy would be written back over them by the next GiveCoin or Pay.
void ShopController::ReloadBalance() {
    CurrentCoin = ProgressStore::Coins();
    UpdateShop(true);
}

void ShopController::GiveCoin(int coin) {
    CurrentCoin = CoinBalance::Sum(CurrentCoin, coin);
    ProgressStore::SetCoins(CurrentCoin);
    ProgressStore::Save();
    EventLog::Record("coin +" + std::to_string(coin) + " = " + std::to_string(CurrentCoin));
    UpdateShop(true);
}

// Either takes the whole price or changes nothing: with 10 coins a price of 12 returns false, and
// a price of 10 leaves 0. A negative price is refused, since subtracting it would add coins.
bool ShopController::Pay(int price) {
    if (price < 0 || price > CurrentCoin) return false;
    CurrentCoin = CoinBalance::Sum(CurrentCoin, -int64_t(price));
    ProgressStore::SetCoins(CurrentCoin);
    ProgressStore::Save();
    UpdateShop(true);
    return true;
}

void ShopController::ChoosePower(int power) {
    if (const GameplayController* game = GameplayController::Instance; game && game->gameEnded) {
        Debug::LogWarning("Shop: the game is over; nothing bought");
        HideShopPanel();
        return;
    }
    int price = PriceOf(power);
    // The buttons follow the balance, but one pressed in the frame the balance fell must not
    // buy on credit.
    if (!Pay(price)) {
        Debug::LogWarning("Shop: " + std::to_string(price) + " coins asked with " +
                          std::to_string(CurrentCoin) + " in hand; nothing bought");
        HideShopPanel();
        UpdateShop(true);
        return;
    }
    // The power is given only once payment has gone through, and before the panel closes.
    if (GameplayController* game = GameplayController::Instance) game->PowerUp(power);
    EventLog::Record("shop power " + std::to_string(power) + " for " + std::to_string(price) + ", " +
                     std::to_string(CurrentCoin) + " left");
    HideShopPanel();
    UpdateShop(true);
}

void ShopController::ShowShopButtonAction() {
    GameplaySound::Play(GameplaySound::sfxClick);
    Invoke("ShowShopPanel", 0);
}

void ShopController::CloseShopButtonAction() {
    GameplaySound::Play(GameplaySound::sfxClick);
    Invoke("HideShopPanel", 0);
}

void ShopController::ShowShopPanel() {
    GameplayController* game = GameplayController::Instance;
    if (game && (game->gameEnded || game->gamePaused)) return;
    if (!ShopPanel) return;
    // The button also works as a toggle: pressed with the panel up, it closes it.
    if (ShopPanel->activeSelf()) {
        HideShopPanel();
        return;
    }
    StopAllSequences();
    closingForEnd_ = false;
    // Moved out to the hidden place before being activated, so the panel does not flash up at rest
    // first.
    PlacePanel(HiddenPosition());
    ShopPanel->SetActive(true);
    StartSequence(Slide(pos, false));
}

void ShopController::HideShopPanel() {
    // A slide still under way is stopped first, or two would pull the panel to different places.
    // The new one sets off from wherever the panel stands.
    StopAllSequences();
    StartSequence(Slide(HiddenPosition(), true));
}

void ShopController::ActiveShop() {
    if (ShopButton) ShopButton->interactable = true;
}

void ShopController::SpawnCoinAt(Vector3 targetPosition) {
    GameObject* destination = CoinDestinationPoint.get();
    GameObject* coin = destination ? Instantiate(CoinPrefab) : nullptr;
    CoinCloneController* flight = coin ? coin->GetComponent<CoinCloneController>() : nullptr;
    if (!flight) {
        // Without a figure to fly, the coin is paid at once.
        if (coin) Destroy(coin);
        GiveCoin(1);
        return;
    }
    // The parent is set first because passing false keeps the local placement, which would shift a
    // world position set earlier. The start point is therefore set afterwards.
    coin->transform().SetParent(&destination->transform(), false);
    coin->transform().setPosition(targetPosition);
    flight->targetPosition = destination;
    flight->StartMoving();
}

// Gives canvas units for a panel with a RectTransform and world units otherwise. PlacePanel makes
// the same choice, so a position read here can be passed back to it.
Vector2 ShopController::PanelPosition() const {
    GameObject* panel = ShopPanel.get();
    if (!panel) return {};
    if (auto* rect = panel->GetComponent<RectTransform>()) return rect->anchoredPosition;
    return panel->transform().position().xy();
}

void ShopController::PlacePanel(Vector2 at) {
    GameObject* panel = ShopPanel.get();
    if (!panel) return;
    if (auto* rect = panel->GetComponent<RectTransform>()) {
        rect->anchoredPosition = at;
        return;
    }
    Vector3 p = panel->transform().position();
    panel->transform().setPosition({at.x, at.y, p.z});
}

// Measured from the resting place, not the current one, so the hidden place stays the same even in
// the middle of a slide. The offset is in world units and is converted only for a canvas panel.
Vector2 ShopController::HiddenPosition() const {
    GameObject* panel = ShopPanel.get();
    bool onCanvas = panel && panel->GetComponent<RectTransform>();
    float offset = HIDDEN_OFFSET * (onCanvas ? CanvasUnitsPerWorldUnit(panel) : 1.f);
    return {pos.x + offset, pos.y};
}

Sequence ShopController::Slide(Vector2 to, bool hideAtEnd) {
    Vector2 from = PanelPosition();
    for (float elapsed = 0; elapsed < SLIDE_SECONDS;) {
        co_await NextFrame();
        elapsed += Time::deltaTime;
        // The share of time is capped at 1, so a long last frame cannot carry the panel past its
        // target.
        float t = Easing::Evaluate(Ease::Default, std::min(elapsed / SLIDE_SECONDS, 1.f));
        PlacePanel({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    if (!hideAtEnd) co_return;
    if (ShopPanel) ShopPanel->SetActive(false);
    // Put back at rest only once it is inactive, so the jump is not seen.
    PlacePanel(pos);
    if (ShopButton) ShopButton->interactable = true;
}
