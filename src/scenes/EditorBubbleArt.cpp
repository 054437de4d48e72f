/*
 * Translates between the editor's cell values and what it shows. One half splits a value into
 * picture names, the other builds the values the palette can paint. Both rest on the same layout,
 * the kind in the tens and the special code in the last digit.
 */
#include "scenes/EditorBubbleArt.h"

#include "data/BubbleKinds.h"

EditorBubbleArt EditorBubbleArt::Of(int value) {
    EditorBubbleArt art;
    if (value <= 0) return art;
    // For example, 34 is kind 3 with special 4: bubble_3 with both ice_1 and thunder_mark over it.
    // A kind that fits no branch below leaves the base empty, yet still gets its marks.
    const int kind = value / 10, special = value % 10;
    const std::string k = std::to_string(kind);
    if (BubbleKinds::IsColour(kind))
        art.base = "bubble_" + k;
    else if (BubbleKinds::IsSpreading(kind))
        art.base = "spread_" + std::to_string(kind - 6);
    else if (BubbleKinds::IsLocker(kind))
        art.base = "locker_" + k;
    else if (BubbleKinds::IsMonster(kind))
        art.base = "monster_" + k + "_closed";
    else if (kind == BubbleKinds::BLACK_HOLE)
        art.base = "black_hole";
    else if (kind == BubbleKinds::TRANSPARENT_BUBBLE)
        art.base = "transparent";
    else if (kind == BubbleKinds::COIN_BUBBLE)
        art.base = "coin_bubble";
    else if (BubbleKinds::IsDragon(kind))
        art.base = "dragon_" + k, art.bird = "bird_" + k;
    if (special == 1 || special == 4) art.ice = "ice_1";
    if (special == 2) art.ice = "ice_2";
    if (special == 3 || special == 4) art.thunder = "thunder_mark";
    return art;
}

// A spreading bubble is a kind of its own, so that mark changes the kind, while the ice and
// thunder marks add a special code.
int EditorBrush::ColourValue(Mark mark, int colour) {
    using namespace BubbleKinds;
    switch (mark) {
        case Mark::Plain:
            return CellValue(colour);
        case Mark::Ice:
            return CellValue(colour, LAYER_ICE_ONE);
        case Mark::TwoLayers:
            return CellValue(colour, LAYER_ICE_TWO);
        case Mark::Thunder:
            return CellValue(colour, LAYER_THUNDER);
        case Mark::ThunderUnderIce:
            return CellValue(colour, LAYER_THUNDER_UNDER_ICE);
        case Mark::Spreading:
            return CellValue(SpreadingOf(colour));
    }
    return CellValue(colour);
}

const std::vector<int>& EditorBrush::StandaloneValues() {
    // Each value ends in 0, so none carries ice or thunder.
    static const std::vector<int> values = {130, 140, 150, 160, 180, 190, 200, 210, 220, 230, 240, 250};
    return values;
}
