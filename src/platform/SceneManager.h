#pragma once
#include <functional>
#include <memory>
#include <string>

// Background scene load: isDone turns true once the new scene has been built.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;
};

// Scenes are built by registered functions; loading destroys every object that does not
// survive loads, then runs the builder at the end of the frame.
namespace SceneManager {

void RegisterScene(const std::string& name, std::function<void()> builder);
bool HasScene(const std::string& name);
// Loads at the end of the current frame. Unknown names are logged and ignored.
void LoadScene(const std::string& name);
// Prepares over a few frames, then loads; the operation reports completion.
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
// Builds a scene right now, outside the frame loop (start-up and tests).
void LoadSceneImmediately(const std::string& name);
const std::string& ActiveSceneName();

}  // namespace SceneManager
