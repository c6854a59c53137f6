#include "engine/ui/LayoutElement.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine::Ui {

void LayoutElement::SetDirty() {
    if (const RectTransform* rect = GetRectTransform()) {
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
    }
}

void LayoutElement::OnEnabled() {
    SetDirty();
    lastSignature = Signature();
}

void LayoutElement::OnDisabled() {
    SetDirty();
}

void LayoutElement::OnUpdate() {
    const std::size_t now = Signature();
    if (now != lastSignature) {
        lastSignature = now;
        SetDirty();
    }
}

std::size_t LayoutElement::Signature() const {
    LayoutSignature s;
    s.Add(ignoreLayout);
    s.Add(minWidth);
    s.Add(minHeight);
    s.Add(preferredWidth);
    s.Add(preferredHeight);
    s.Add(flexibleWidth);
    s.Add(flexibleHeight);
    s.Add(layoutPriority);
    return s.Value();
}

void LayoutElement::RegisterType() {
    ComponentRegistry::Instance()
        .Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority);
}

} // namespace Engine::Ui
