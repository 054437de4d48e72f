#pragma once

#include "data/GameMode.h"

class GameObject;
class GameSceneController;

// The game scene's own menus on a canvas above the end menus: the pause menu (resume, restart,
// the sound and music switches) and the rate prompt, with the dimming behind them (shared with
// the end menus when they made it first), and the fade cover before the camera. Sets the
// flow's references and binds the buttons to its handlers. The pause menu's way out follows the
// game's mode.
void BuildGameMenus(GameSceneController* flow, GameObject* cameraObject, GameModeNames::GameMode mode);
