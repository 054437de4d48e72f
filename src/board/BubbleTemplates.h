#pragma once
#include "platform/Prefab.h"

class BubblePrefabManager;
class SpriteManager;

// The visual templates of bubbles and their effects, as a scene sets them up. The art decides
// the sprites; the structure (which children a display object has) is what the code relies on.
namespace BubbleTemplates {

// The bubble object: a Bubble with its motion queue, a kinematic body and a circle collider.
Prefab BubbleObject();
// The display object of a bubble kind (1-16, 18-27); an empty template for any other kind.
Prefab Display(int kind);
// Overlay 28 (one ice layer), 29 (two ice layers) or 30 (thunder mark).
Prefab Overlay(int id);
// The puzzle board's root object with its BubbleBoard, making bubbles from `bubble`.
Prefab PuzzleBoard(const Prefab& bubble);
// The endless board (generated rows), placed from the play field's left wall.
Prefab EndlessBoard(const Prefab& bubble);

// Fills every template field of a catalog, and the sprite catalog.
void FillCatalog(BubblePrefabManager& catalog);
void FillSprites(SpriteManager& sprites);
// Sets the pop and ice-break effect templates the bubbles take from the effects pool.
void FillBubbleEffects();

}  // namespace BubbleTemplates
