#pragma once
#include <string>
#include <vector>

#include "platform/MathTypes.h"

class GameObject;

// Placement of a game object in a parent/child hierarchy. Rotation is Euler degrees;
// world values combine position, z rotation and scale down the chain (a 2D game).
class Transform {
  public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world placement is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int index) const;
    Transform* Find(const std::string& childName) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;

    Vector3 localPosition() const { return localPosition_; }
    // Setting the value a field already holds changes nothing (scripts often do, every frame).
    void setLocalPosition(Vector3 p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        MarkWorldChanged();
    }
    Vector3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vector3 e) {
        if (e == localEuler_) return;
        localEuler_ = e;
        MarkWorldChanged();
    }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        MarkWorldChanged();
    }

    // World values are computed when first asked for after a change here or above, and kept.
    Vector3 position() const {
        if (!worldValid_) UpdateWorld();
        return worldPosition_;
    }
    void setPosition(Vector3 world);
    Vector3 eulerAngles() const {
        if (!worldValid_) UpdateWorld();
        return worldEuler_;
    }
    void setEulerAngles(Vector3 world);
    Vector3 lossyScale() const {
        if (!worldValid_) UpdateWorld();
        return worldScale_;
    }
    // Changes whenever the world placement may have changed (a cheap "did it move?" check).
    uint64_t worldVersion() const { return worldVersion_; }

    void Translate(Vector3 worldDelta) { setPosition(position() + worldDelta); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

  private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    // Marks this transform and everything below it as moved. A transform whose world values are
    // stale has only stale ones below it, so the walk stops there.
    void MarkWorldChanged();
    void UpdateWorld() const;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
    mutable bool worldValid_ = false;
    mutable Vector3 worldPosition_{};
    mutable Vector3 worldEuler_{};
    mutable Vector3 worldScale_{1, 1, 1};
    uint64_t worldVersion_ = 0;
};
