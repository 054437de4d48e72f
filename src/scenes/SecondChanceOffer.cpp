/*
 * Matches the button's visibility to the game's offer on every update; without a game the button
 * is hidden.
 */
#include "scenes/SecondChanceOffer.h"

#include "gameplay/GameplayController.h"
#include "platform/GameObject.h"

void SecondChanceOffer::Update() {
    GameObject* shown = button.get();
    const GameplayController* g = game.get();
    if (!shown) return;
    const bool offered = g && g->SecondChanceOffered();
    if (shown->activeSelf() != offered) shown->SetActive(offered);
}
