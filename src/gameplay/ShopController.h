#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/Prefab.h"

class GameObject;

class Button;
class Text;

// The coin shop of the game scene: the balance and its counter, the panel that slides in from
// the right with one purchase button per power-up, the purchase itself, and the flying coins
// that popped coin bubbles send to the counter.
class ShopController : public Component {
  public:
    static inline ShopController* Instance = nullptr;

    // Prices by power id: wild bubble, bomb bubble, longer aim guide, five more shots.
    static constexpr int PRICE_WILD = 10, PRICE_BOMB = 15, PRICE_ARROW = 20, PRICE_MORE_TURNS = 20;
    // The hidden panel waits this many world units to the right of its shown place.
    static constexpr float HIDDEN_OFFSET = 5.f;
    static constexpr float SLIDE_SECONDS = 0.3f;

    int32_t CurrentCoin = 0;
    Ref<Button> BTN_Wild, BTN_Bomb, BTN_ExtendArrowm, BTN_MoreTurn;
    Ref<Text> HUD_CoinCounter;
    Prefab CoinPrefab;
    Ref<GameObject> CoinDestinationPoint;
    Ref<GameObject> ShopPoint, ShopObject;
    Ref<GameObject> ShopPanel;
    Ref<Button> ShopButton, CloseShopButton;

    // The price of a power id (0 for an id that is not sold).
    static int PriceOf(int power);

    void GiveCoin(int coin);
    // Takes price coins from the balance (stored at once); false, and nothing taken, when the
    // balance is short.
    bool Pay(int price);
    // Takes the balance from the preference store again, after another part of the game (a won
    // level's coins) has written it, so the counter shows it and the next coin adds to it.
    void ReloadBalance();
    void ChoosePower(int power);
    void ShowShopButtonAction();
    void CloseShopButtonAction();
    void ShowShopPanel();
    void HideShopPanel();
    void ActiveShop();
    void SpawnCoinAt(Vector3 targetPosition);

    void Update() override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void UpdateShop(bool updateButtonVisible);
    // Moves the panel from where it is to `to` (its own placement units) over the slide time.
    Sequence Slide(Vector2 to, bool hideAtEnd);
    Vector2 HiddenPosition() const;
    Vector2 PanelPosition() const;
    void PlacePanel(Vector2 at);

    // The panel's shown placement, taken at creation.
    Vector2 pos{};
    // The panel is sliding out because the game ended under it.
    bool closingForEnd_ = false;
};
