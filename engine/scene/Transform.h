#pragma once
// Placement of a scene object relative to its parent (local position, rotation, scale) and the
// world placement derived from the chain of parents.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& object) : owner(&object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *owner; }

    /// For an object with a rect transform under a parent with one, x and y follow from the
    /// anchors and the anchored position; setting them moves the anchored position.
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 value);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value) { localRotation = value; }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value) { localScale = value; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    /// World scale as the product of the local scales up the chain (exact without rotated parents).
    Vector3 LossyScale() const;
    /// Sets the local values that give this world position, rotation and scale under the current
    /// parent (an axis of zero parent scale gets a zero local scale).
    void SetWorldPlacement(Vector3 position, Quaternion rotation, Vector3 scale);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    /// Copies local position, rotation and scale (not the owner).
    void CopyLocalFrom(const Transform& other);

private:
    friend class SceneObject;
    Vector3 ToParent(Vector3 local) const;
    Vector3 FromParent(Vector3 parentSpace) const;

    SceneObject* owner;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::One();
};

} // namespace Engine
