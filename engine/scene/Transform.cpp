/*
 * Maps points, rotations and scales between an object's own space and world space by recursing
 * through the owner's parents. A point climbs one level with ToParent and descends one with
 * FromParent, and the world setters use those parent queries to turn a world value into a local
 * one. Nothing is cached, so a query costs the depth of the chain.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

// A zero divisor gives 0 instead of infinity or NaN, so an axis flattened by zero scale stays
// finite.
float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

bool RectDriven(const SceneObject& o) {
    return o.GetRectTransform() != nullptr && o.Parent() != nullptr &&
           o.Parent()->GetRectTransform() != nullptr;
}

} // namespace

Vector3 Transform::LocalPosition() const {
    if (RectDriven(*owner)) {
        const Vector2 p = owner->GetRectTransform()->PivotInParent();
        // The rect supplies only x and y; depth still comes from the stored field.
        return {p.x, p.y, localPosition.z};
    }
    return localPosition;
}

void Transform::SetLocalPosition(Vector3 value) {
    // Stored even when the rect drives x and y, because z is read from here in both cases.
    localPosition = value;
    if (RectDriven(*owner)) {
        owner->GetRectTransform()->SetPivotInParent(value.XY());
    }
}

Vector3 Transform::ToParent(Vector3 local) const {
    return LocalPosition() + localRotation * Vector3::Scale(localScale, local);
}

Vector3 Transform::FromParent(Vector3 parentSpace) const {
    // Undoes ToParent in reverse order: offset, rotation, then scale. Unrotated at x = 10 with
    // scale 2, local 3 maps to 16, and (16 - 10) / 2 gives 3 back.
    const Vector3 unrotated = localRotation.Inverse() * (parentSpace - LocalPosition());
    return {SafeDivide(unrotated.x, localScale.x), SafeDivide(unrotated.y, localScale.y),
            SafeDivide(unrotated.z, localScale.z)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 inParent = ToParent(local);
    const SceneObject* p = owner->Parent();
    return p != nullptr ? p->GetTransform().TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const SceneObject* p = owner->Parent();
    return FromParent(p != nullptr ? p->GetTransform().InverseTransformPoint(world) : world);
}

Vector3 Transform::Position() const {
    const SceneObject* p = owner->Parent();
    return p != nullptr ? p->GetTransform().TransformPoint(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(Vector3 world) {
    const SceneObject* p = owner->Parent();
    SetLocalPosition(p != nullptr ? p->GetTransform().InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    const SceneObject* p = owner->Parent();
    // The parent's rotation stands on the left, so the local one applies first; SetRotation
    // cancels it with an inverse on the same side.
    return p != nullptr ? p->GetTransform().Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    const SceneObject* p = owner->Parent();
    localRotation = p != nullptr ? p->GetTransform().Rotation().Inverse() * world : world;
}

Vector3 Transform::LossyScale() const {
    const SceneObject* p = owner->Parent();
    return p != nullptr ? Vector3::Scale(p->GetTransform().LossyScale(), localScale) : localScale;
}

void Transform::SetWorldPlacement(Vector3 position, Quaternion rotation, Vector3 scale) {
    SetPosition(position);
    SetRotation(rotation);
    const SceneObject* p = owner->Parent();
    const Vector3 parentScale = p != nullptr ? p->GetTransform().LossyScale() : Vector3::One();
    // A world scale of 6 under a parent scale of 2 becomes a local 3.
    localScale = {SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                  SafeDivide(scale.z, parentScale.z)};
}

void Transform::CopyLocalFrom(const Transform& other) {
    localPosition = other.LocalPosition();
    localRotation = other.localRotation;
    localScale = other.localScale;
}

} // namespace Engine
