// World placement is kept between reads; every kind of change above or at an object must show in
// what it reports, exactly as a walk up the chain computes it.
#include <gtest/gtest.h>

#include <functional>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace {

// The chain walked afresh, with the same arithmetic the transform uses.
Vector3 WalkedPosition(const Transform& t) {
    // Only the last link is worked out here: the parent's own TransformPoint supplies everything
    // above it, unlike the two helpers below, which recurse to the root.
    return t.parent() ? t.parent()->TransformPoint(t.localPosition()) : t.localPosition();
}
// Angles are added axis by axis. That describes a combined turn when all turns share one axis, as
// they do here, where only z is used.
Vector3 WalkedEuler(const Transform& t) {
    return t.parent() ? WalkedEuler(*t.parent()) + t.localEulerAngles() : t.localEulerAngles();
}
Vector3 WalkedScale(const Transform& t) {
    if (!t.parent()) return t.localScale();
    Vector3 p = WalkedScale(*t.parent()), l = t.localScale();
    return {p.x * l.x, p.y * l.y, p.z * l.z};
}

// Compares without a tolerance, so the walk and the transform must do the same operations in the
// same order; even regrouping a sum could differ in the last bit.
void ExpectSame(Vector3 a, Vector3 b, const char* what, const char* change) {
    EXPECT_EQ(a.x, b.x) << what << " after " << change;
    EXPECT_EQ(a.y, b.y) << what << " after " << change;
    EXPECT_EQ(a.z, b.z) << what << " after " << change;
}

TEST(TransformCache, EveryChangeAboveAnObjectShowsInItsWorldPlacement) {
    // A plain TEST has no fixture, so it clears the shared world itself, here and at the end.
    World::Get().Reset();
    GameObject* root = GameObject::Create("root");
    GameObject* middle = GameObject::Create("middle", &root->transform());
    GameObject* leaf = GameObject::Create("leaf", &middle->transform());
    GameObject* other = GameObject::Create("other");
    other->transform().setLocalPosition({-3, 1, 0});
    other->transform().setLocalEulerAngles({0, 0, 30});
    leaf->transform().setLocalPosition({0.5f, 0.25f, 0});
    middle->transform().setLocalPosition({1, 2, 0});

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    Transform& r = root->transform();
    Transform& m = middle->transform();
    Transform& l = leaf->transform();
    // The changes build on one another and their order matters: the middle must hang under `other`
    // before it can return to the root, and the leaf must be detached before it is attached again.
    const Change changes[] = {
        {"moving the root", [&] { r.setLocalPosition({2, -1, 0}); }},
        {"turning the root", [&] { r.setLocalEulerAngles({0, 0, 37}); }},
        {"scaling the middle", [&] { m.setLocalScale({1.5f, 0.5f, 1}); }},
        {"placing the middle in the world", [&] { m.setPosition({4, 4, 0}); }},
        {"turning the middle in the world", [&] { m.setEulerAngles({0, 0, -12}); }},
        {"moving the leaf", [&] { l.Translate({0.1f, 0.2f, 0}); }},
        {"re-parenting the middle, keeping its place", [&] { m.SetParent(&other->transform(), true); }},
        {"re-parenting the middle, keeping its local values", [&] { m.SetParent(&r, false); }},
        {"detaching the leaf", [&] { l.SetParent(nullptr, true); }},
        {"attaching the leaf again", [&] { l.SetParent(&m, false); }},
    };
    for (const Change& change : changes) {
        // Read first, so that stale cached values would be what is returned.
        (void)l.position();
        (void)m.eulerAngles();
        // Taken after the reads, so that a difference can only come from the change itself and not
        // from filling the cache.
        uint64_t before = l.worldVersion();
        change.apply();
        // Most of the changes touch an ancestor, yet the leaf's version must move. It must also
        // move when the leaf is detached and keeps its place. Only inequality is required, not a
        // larger number.
        EXPECT_NE(l.worldVersion(), before) << change.name;
        ExpectSame(l.position(), WalkedPosition(l), "position", change.name);
        ExpectSame(l.eulerAngles(), WalkedEuler(l), "rotation", change.name);
        ExpectSame(l.lossyScale(), WalkedScale(l), "scale", change.name);
        // The middle has a cache of its own, which the leaf's results no longer reflect while the
        // leaf is detached.
        ExpectSame(m.position(), WalkedPosition(m), "middle's position", change.name);
    }
    // Reading changes nothing.
    uint64_t settled = l.worldVersion();
    (void)l.position();
    // If a read counted as a change, code that compares versions to skip work would never settle.
    EXPECT_EQ(l.worldVersion(), settled);
    World::Get().Reset();
}

}  // namespace
