#pragma once
// A product node that shows the product's own element template: given the product's
// configuration entry, it instantiates the template of the entry's Prefab path under itself when
// shown and lets it go when pooled. Its button grants the product straight away (no metrics, no
// "item_click").

#include <any>
#include <string>

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"

class UIShopNode final : public Engine::Component {
public:
    /// Scene data.
    Engine::Handle<Engine::Ui::Button> button;
    /// The element shown, while shown.
    Engine::Handle<Engine::SceneObject> content;
    /// The product's configuration id.
    std::string uniqueId;

    UIShopNode() = default;
    UIShopNode(const UIShopNode& other) : Component(other), button(other.button) {}

    /// `argument`: the product's configuration entry (a DataModel::ConfigEntity*).
    void Initialize(const std::any& argument);
    /// Replaces the shown element with a new instance of the product's template.
    void Showed();
    void Pooled();
    void OnClicked();

    static void RegisterType();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::string prefabPath;
    Engine::Subscription clicked;
};
