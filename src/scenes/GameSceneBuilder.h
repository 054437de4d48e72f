#pragma once
#include <string>

// The game scene, in both modes: camera, board templates, launcher, touch and swap areas,
// cat, aim guide and the head-up display.
const std::string& GameSceneName();
void BuildGameScene();
// Game scenes built from now on play themselves (or not).
void SetGameSceneAutoplay(bool enabled);
// True when this build can play an endless game (it can).
bool GameSceneHasEndlessBoard();
