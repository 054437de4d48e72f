#pragma once
#include <functional>
#include <string>

#include "platform/MathTypes.h"

class GameObject;
class Transform;

// A template: a named function that builds an object tree with its components and settings.
// The name identifies it (pools keep instances per template name).
struct Prefab {
    std::string name;
    std::function<GameObject*()> build;

    explicit operator bool() const { return bool(build); }
};

// Builds an instance, places it, and only then wakes its components (as a loaded template
// would). Returns null for an empty template.
GameObject* Instantiate(const Prefab& prefab, Vector3 position = {}, Vector3 eulerAngles = {},
                        Transform* parent = nullptr);
