#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/MathTypes.h"

// The coin shop of the game scene, as far as play needs it now: the panel whose opening
// blocks aiming, the button that play enables, and the coin a popped coin bubble pays.
class ShopController : public Component {
  public:
    static inline ShopController* Instance = nullptr;

    Ref<GameObject> ShopPanel;
    Ref<GameObject> ShopButton;
    bool shopActive = false;

    // Play has begun: the shop may be opened.
    void ActiveShop();
    // A coin bubble popped here: the player earns one coin.
    void SpawnCoinAt(Vector3 targetPosition);
    void GiveCoin(int amount);

  protected:
    void Awake() override;
    void OnDestroy() override;
};
