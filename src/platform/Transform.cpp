/*
 * Keeps a tree of placements whose world values are cached and worked out late. A change to a
 * local value or to the parent goes through MarkWorldChanged, which makes the caches from there
 * down stale, and UpdateWorld refills them, ancestors first. The world setters convert their
 * argument to local values, so a later move of the parent still carries the child along.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/DrawChanges.h"
#include "platform/GameObject.h"

namespace {
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;  // most objects never turn: spare the sine and cosine
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;  // refuse a cycle
    // Read before detaching, while the old parent still counts towards the world values.
    Vector3 worldPos = position();
    Vector3 worldEuler = eulerAngles();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    MarkWorldChanged();
    if (worldPositionStays) {
        setPosition(worldPos);
        setEulerAngles(worldEuler);
        // World scales multiply down the chain, so the local one is a quotient: world 3 under a
        // parent of 2 gives 1.5. A parent axis of zero has no quotient and gives 0.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                       ps.z != 0 ? worldScale.z / ps.z : 0};
        MarkWorldChanged();
    }
    gameObject_->OnParentChanged();
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Searched from the back: the child taken away is most often the last one added (a pool
    // hands out what it took back last), and then nothing needs to move.
    auto it = std::find(siblings.rbegin(), siblings.rend(), this);
    // A reverse iterator's base() lies one element after it, hence the next() before converting to
    // the forward iterator that erase needs.
    if (it != siblings.rend()) siblings.erase(std::next(it).base());
    parent_ = nullptr;
    MarkWorldChanged();
    gameObject_->RefreshActiveInHierarchy();
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < int(children_.size()) ? children_[size_t(index)] : nullptr;
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* child : children_)
        if (child->gameObject_->name == childName) return child;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

// Scales, turns, then shifts, and repeats this for each ancestor. With scale 2, 90 degrees and
// position (5, 0), the point (1, 0) becomes (2, 0), (0, 2), then (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 scaled{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    Vector3 inParent = Rotate(scaled, localEuler_.z) + localPosition_;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, outermost ancestor first. An axis scaled to zero cannot
// be undone and comes back as 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 v = Rotate(inParent - localPosition_, -localEuler_.z);
    return {localScale_.x != 0 ? v.x / localScale_.x : 0, localScale_.y != 0 ? v.y / localScale_.y : 0,
            localScale_.z != 0 ? v.z / localScale_.z : 0};
}

void Transform::MarkWorldChanged() {
    // Counted before the early return, so another move of an already stale transform still shows
    // in its version.
    ++worldVersion_;
    DrawChanges::Note();
    if (!worldValid_) return;
    worldValid_ = false;
    for (Transform* child : children_) child->MarkWorldChanged();
}

void Transform::UpdateWorld() const {
    // The same arithmetic as walking the chain each time, so cached values are bit for bit
    // what an uncached read gives.
    if (parent_) {
        // A valid transform must not sit under a stale one, or MarkWorldChanged would stop before
        // reaching it.
        if (!parent_->worldValid_) parent_->UpdateWorld();
        worldPosition_ = parent_->TransformPoint(localPosition_);
        worldEuler_ = parent_->worldEuler_ + localEuler_;
        const Vector3& p = parent_->worldScale_;
        worldScale_ = {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
    } else {
        worldPosition_ = localPosition_;
        worldEuler_ = localEuler_;
        worldScale_ = localScale_;
    }
    worldValid_ = true;
}

void Transform::setPosition(Vector3 world) {
    Vector3 local = parent_ ? parent_->InverseTransformPoint(world) : world;
    if (local == localPosition_) return;
    localPosition_ = local;
    MarkWorldChanged();
}

void Transform::setEulerAngles(Vector3 world) {
    // Angles add down the chain, so world 90 under a parent at 30 is stored as 60; nothing wraps
    // at 360.
    Vector3 local = parent_ ? world - parent_->eulerAngles() : world;
    if (local == localEuler_) return;
    localEuler_ = local;
    MarkWorldChanged();
}
