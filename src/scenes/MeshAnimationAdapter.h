#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"

class TextMesh;

// Lets an animation or a tween colour a world text through a plain field: whatever sets
// `color` is copied to the text each frame.
class MeshAnimationAdapter : public Component {
  public:
    Color color = Color::White();
    void Update() override;

  protected:
    void Start() override;

  private:
    Ref<TextMesh> textMesh;
};
