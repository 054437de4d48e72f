/*
 * Builds an instance inside a BuildScope that lasts until the return, so placement is finished
 * before the scope closes.
 */
#include "platform/Prefab.h"

#include "platform/Debug.h"
#include "platform/World.h"

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Vector3 eulerAngles, Transform* parent) {
    if (!prefab) {
        Debug::LogError("Instantiate: the template '" + prefab.name + "' is empty");
        return nullptr;
    }
    World::BuildScope scope;
    GameObject* object = prefab.build();
    if (!object) return nullptr;
    // Parenting comes first, so the placement below is applied under the new parent.
    if (parent) object->transform().SetParent(parent, false);
    object->transform().setPosition(position);
    object->transform().setEulerAngles(eulerAngles);
    return object;
}
