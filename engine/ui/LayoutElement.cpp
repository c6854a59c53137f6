/*
 * Holds hand-set layout sizes and feeds them to the base class as one hash, so that writing a
 * field directly is noticed on the next update.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine::Ui {

// A field that the layout getters return must also be added here, or changing it alone would not
// mark the layout for a rebuild.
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
