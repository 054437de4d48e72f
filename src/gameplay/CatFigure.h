#pragma once
#include "platform/Prefab.h"

class GameObject;
class Transform;

// The cat at the bottom of the game screen, built from its part sprites. Entry points:
//   GameObject* cat = BuildCatFigure();            // at the origin, no parent
//   Instantiate(CatFigurePrefab(), {0, -3.2f, 0});  // as a template
// The root object carries a SkeletonAnimation with "state1" (stand, loops; the figure starts
// in it), "state2" (throw, ~0.4 s, ends in the standing pose), "state3" (cheer, loops) and
// "state4" (sad; played once it holds its last, sad pose). The root sits at the centre of the
// body; the whole cat is about 1.6 body heights tall, from 0.5 below the root to 1.1 above.
//
// Hierarchy (names are animation paths): Body (pivot at the feet) > BodySprite, Tail, PawLeft,
// PawRight, Head (pivot at the neck) > HeadSprite, EyesOpen, EyesClosed, MouthSmile, MouthSad.
// The tail and paw pivot nodes hold their sprites as a child named "Sprite".
namespace CatFigureDefaults {
inline constexpr float kBodyHeight = 0.9f;  // world units
inline constexpr int kSortingOrder = 3;     // the tail; the mouth draws at +5
}  // namespace CatFigureDefaults

GameObject* BuildCatFigure(Transform* parent = nullptr, float bodyHeight = CatFigureDefaults::kBodyHeight,
                           int sortingOrder = CatFigureDefaults::kSortingOrder);
Prefab CatFigurePrefab(float bodyHeight = CatFigureDefaults::kBodyHeight,
                       int sortingOrder = CatFigureDefaults::kSortingOrder);
