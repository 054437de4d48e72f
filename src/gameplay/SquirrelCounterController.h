#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/Prefab.h"

class TextMesh;

// The squirrel counter of the game screen. A rescued squirrel's face glides from where it was
// freed to the counter, and the counter shows how many arrived in this game.
class SquirrelCounterController : public Component {
  public:
    // The face template; it carries a SquirrelFaceController and is built inactive.
    Prefab facePrefab;
    // Shows the count; optional.
    Ref<TextMesh> countText;

    static inline SquirrelCounterController* instance = nullptr;

    // A face at world position pos, when the scene has a counter; otherwise nothing happens.
    static void CreateSquirrelFace(Vector3 pos);

    // A face has arrived: one more squirrel rescued in this game.
    void AddRescued();
    int rescued() const { return rescued_; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void CreateSquirrelFaceAt(Vector3 pos);
    int rescued_ = 0;
};
