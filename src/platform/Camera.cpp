/*
 * Keeps a list of cameras from Awake to OnDestroy, picks the main one from it, and converts points
 * between screen pixels and world units. Both conversions centre the view on the camera's position
 * and take no account of its rotation.
 */
#include "platform/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::Awake() { Cameras().push_back(this); }
void Camera::OnDestroy() { std::erase(Cameras(), this); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        // The tag wins wherever the camera stands in the list, but an inactive camera is passed
        // over even when tagged.
        if (c->gameObject()->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const { return Screen::height > 0 ? float(Screen::width) / float(Screen::height) : 1.f; }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 c = transform().position();
    float h = float(std::max(1, Screen::height)), w = float(std::max(1, Screen::width));
    // With size 5 on an 800 by 600 screen, pixel x 800 gives (1 - 0.5) * 2 * 5 * 1.333, about 6.67
    // units right of the camera.
    return {c.x + (screen.x / w - 0.5f) * 2 * orthographicSize * aspect(),
            c.y + (screen.y / h - 0.5f) * 2 * orthographicSize, c.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 c = transform().position();
    float h = float(std::max(1, Screen::height)), w = float(std::max(1, Screen::width));
    return {((world.x - c.x) / (2 * orthographicSize * aspect()) + 0.5f) * w,
            ((world.y - c.y) / (2 * orthographicSize) + 0.5f) * h, world.z - c.z};
}
