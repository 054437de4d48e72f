#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

class GameObject;
struct AsyncOperation;

// What a transition scene is made with: the scene it loads, and whether the loading graphic
// shows meanwhile.
struct SceneLoad {
    std::string scene = "HomeScene";
    bool graphic = true;
};

// The transition scene's controller: loads its scene in the background, with or without the
// loading graphic. Every scene change that can take a moment goes through it.
class LoadingSceneController : public Component {
  public:
    Ref<GameObject> loadingCanvas;
    // What this transition loads; the transition scene's builder hands it over.
    SceneLoad load;

    // Asks for a scene through the transition scene.
    static void AsyncLoadScene(const std::string& name, bool needGraph);
    // What the next transition scene is made with: AsyncLoadScene writes it, and the transition
    // scene's builder hands it to the controller it makes.
    static SceneLoad& Next();

  protected:
    void Start() override;

  private:
    Sequence LoadNextScene();
    std::shared_ptr<AsyncOperation> load_;
};
