#pragma once
#include <string>

// The level-select map: the scrolling map with the path and the 120 level buttons, the
// squirrel icon, the back button, the play dialog and the fade cover.
void BuildLevelSelectScene();
