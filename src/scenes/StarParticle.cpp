#include "scenes/StarParticle.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Rigidbody2D.h"

void StarParticle::Start() {
    rtransform = GetComponent<RectTransform>();
    Reset();
}

void StarParticle::Reset(float s) {
    RectTransform* rect = rtransform.get();
    if (!rect) return;
    // Decoration draws from its own stream, so a shower never changes how a game plays out.
    if (s < 0) s = Random::DecorationRange(0.0f, 1.0f);
    Vector2 start{0, float(Random::DecorationRange(200, 300))};
    rect->anchoredPosition = start;
    transform().setLocalPosition({start.x, start.y, transform().localPosition().z});
    if (Rigidbody2D* body = GetComponent<Rigidbody2D>()) {
        body->setMass((1 - s) * 0.5f);
        // A star starting again falls like a new one rather than ever faster.
        body->setVelocity({0, 0});
        body->AddForce({float(Random::DecorationRange(-80, 80)), 0});
    }
    float k = float(int(s * 50));
    rect->sizeDelta = {k, k};
}

void StarParticle::Update() {
    RectTransform* rect = rtransform.get();
    if (!rect) return;
    // The body moves the transform; the rectangle follows it.
    Vector3 p = transform().localPosition();
    rect->anchoredPosition = {p.x, p.y};
    if (rect->anchoredPosition.y < FALL_LIMIT) Reset();
}
