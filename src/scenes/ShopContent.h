#pragma once

class GameObject;
class GameplayController;
class ShopController;

// The shop's and the power meter's scene content on the head-up display: the paw button and
// the coin counter, the sliding shop panel with its four power-ups and prices, the flying coin
// and the point it lands on, and the power meter with its button and selection panel.
void BuildShopContent(GameObject* hudCanvas, GameplayController* game, ShopController* shop);
