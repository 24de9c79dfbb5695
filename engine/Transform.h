// Position, rotation and scale of a scene object relative to its parent, plus the hierarchy.
// Rotation is about z only, in degrees counter-clockwise; world values are derived on demand.
#pragma once
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vec3 localPosition{};
    float localRotation = 0;  // degrees about z
    Vec3 localScale{1, 1, 1};

    GameObject& gameObject() const { return *owner_; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;  // world degrees about z
    void SetRotation(float worldDegrees);
    Vec3 lossyScale() const;

    // World point of a local point, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    Transform& root();
    // Moves this transform under `newParent` (nullptr: to the root). With worldPositionStays the
    // object keeps its world position, rotation and scale.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A descendant by relative path ("A/B/C"), including inactive ones; nullptr when absent.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class World;
    friend class GameObject;
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
