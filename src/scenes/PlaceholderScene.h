#pragma once

// A small scene that exercises sprites, text, a button and a tween, shown until the game's
// own scenes take over the start-up.
void BuildPlaceholderScene();
