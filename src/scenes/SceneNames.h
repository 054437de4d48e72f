#pragma once
#include <string>

// The names the scenes are registered and loaded by. Every scene change goes through these, so a
// misspelt name is a compile error rather than a scene that silently fails to load.
namespace SceneNames {

inline const std::string TransitionScene = "TransitionScene";
inline const std::string HomeScene = "HomeScene";
inline const std::string LevelSelect = "LevelSelect";
inline const std::string GameSceneHybrid = "GameSceneHybrid";
inline const std::string LevelEditor = "LevelEditor";
inline const std::string MyLevels = "MyLevels";

}  // namespace SceneNames
