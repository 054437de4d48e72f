/*
 * Keeps the rescue count and its label, and spawns the faces that later report back through
 * AddRescued, with the static entry point reaching the counter through instance.
 */
#include "gameplay/SquirrelCounterController.h"

#include <string>

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"

void SquirrelCounterController::Start() {
    instance = this;
    if (TextMesh* text = countText.get()) text->text = std::to_string(rescued_);
}

void SquirrelCounterController::OnDestroy() {
    // A newer counter may have registered itself already, so only the current holder clears the
    // pointer.
    if (instance == this) instance = nullptr;
}

void SquirrelCounterController::CreateSquirrelFace(Vector3 pos) {
    if (instance) instance->CreateSquirrelFaceAt(pos);
}

void SquirrelCounterController::CreateSquirrelFaceAt(Vector3 pos) {
    GameObject* face = Instantiate(facePrefab);
    if (!face) {
        Debug::LogWarning("Squirrel counter: no face template");
        return;
    }
    face->transform().SetParent(&transform(), false);
    face->transform().setPosition(pos);
    // Activation comes last because the face starts its glide then, from wherever it stands.
    face->SetActive(true);
}

void SquirrelCounterController::AddRescued() {
    ++rescued_;
    if (TextMesh* text = countText.get()) text->text = std::to_string(rescued_);
}
