#pragma once

class GameplayController;
class IGameSceneController;

// The win and lose menus of the game scene and the dimming behind them, on their own canvas
// above the head-up display. Sets the menu references of the scene flow and the texts, stars
// and stamp the end-of-game sequences fill in. Each button passes its action index to the
// flow: 0 next level (or go on, endless), 1 restart, 2 home.
void BuildEndMenus(GameplayController* game, IGameSceneController* flow);
