#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

class GameObject;
struct AsyncOperation;

// The transition scene's controller: loads the scene named in NextSceneName in the background,
// with or without the loading graphic. Every scene change that can take a moment goes through it.
class LoadingSceneController : public Component {
  public:
    static inline std::string NextSceneName = "HomeScene";
    static inline bool NeedGraphic = true;

    Ref<GameObject> loadingCanvas;

    // Asks for a scene through the transition scene.
    static void AsyncLoadScene(const std::string& name, bool needGraph);

  protected:
    void Start() override;

  private:
    Sequence LoadNextScene();
    std::shared_ptr<AsyncOperation> load_;
};
