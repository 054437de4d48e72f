#pragma once
#include "platform/Component.h"

// Lets what moves transforms (motion queues, tweens) move a UI element: each frame its
// RectTransform's anchoredPosition becomes its local position times unitsPerWorldUnit. The
// element's anchors should sit on one point of its parent, so the two spaces differ only by scale.
class RectFollowsTransform : public Component {
  public:
    float unitsPerWorldUnit = 100;

    // Copies the position now (after a jump, before anyone reads the rectangle).
    void Sync();
    void Update() override { Sync(); }
};
