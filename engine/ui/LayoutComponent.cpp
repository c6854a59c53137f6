/*
 * Turns a change of signature, polled on each update, into a rebuild mark on the object's
 * RectTransform; an object without one marks nothing.
 */
#include "engine/ui/LayoutComponent.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine::Ui {

void LayoutComponent::SetDirty() {
    if (const RectTransform* rect = GetRectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void LayoutComponent::OnEnabled() {
    SetDirty();
    // Stored here so the first update does not mark the same state again.
    lastSignature = Signature();
}

void LayoutComponent::OnDisabled() {
    SetDirty();
}

void LayoutComponent::OnUpdate() {
    const std::size_t now = Signature();
    if (now != lastSignature) {
        lastSignature = now;
        SetDirty();
    }
}

} // namespace Engine::Ui
