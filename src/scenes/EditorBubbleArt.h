#pragma once
#include <string>
#include <vector>

// How the editor draws a cell value (kind * 10 + special code) with the game's own pictures: the
// bubble, the bird in a cage, and the ice and thunder marks over it.
struct EditorBubbleArt {
    std::string base;     // empty for an empty cell
    std::string bird;     // a caged bird's bird
    std::string ice;      // "ice_1", "ice_2" or empty
    std::string thunder;  // "thunder_mark" or empty

    static EditorBubbleArt Of(int value);
};

// What the editor's palette offers: the colour marks apply to the chosen colour, the other
// kinds stand alone.
struct EditorBrush {
    enum class Mark { Plain, Ice, TwoLayers, Thunder, ThunderUnderIce, Spreading };
    // The cell value of a colour mark in a colour (1 to 6).
    static int ColourValue(Mark mark, int colour);
    // The kinds without a colour, as cell values: lockers, monsters, black hole, transparent,
    // coin, the five caged birds.
    static const std::vector<int>& StandaloneValues();
};
