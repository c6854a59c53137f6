/*
 * Builds one product's element from a template path and keeps a handle to the instance. Initialize
 * has to come first, because it stores the id and path that OnClicked and Showed read; Showed then
 * creates the element and Pooled destroys it. The button subscription follows the component's own
 * lifetime, not that of the shown element.
 */
#include "screens/shop/UIShopNode.h"

#include "data_model/generated/Contexts.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneTemplates.h"
#include "framework/debug/Dbg.h"
#include "screens/shop/ShopServices.h"

using namespace DataModel;

void UIShopNode::Initialize(const std::any& argument) {
    // The pointer form of any_cast gives null instead of throwing when the argument is empty or
    // holds another type; a `const ConfigEntity*` counts as another type.
    ConfigEntity* const* entry = std::any_cast<ConfigEntity*>(&argument);
    if (entry == nullptr || *entry == nullptr || !(*entry)->hasUniqueId()) {
        Tolv::Framework::Utils::Dbg::LogWarning("A shop node was given no configuration entry");
        // Both are cleared so that a node used again does not keep the previous product's id and
        // template.
        uniqueId.clear();
        prefabPath.clear();
        return;
    }
    uniqueId = (*entry)->uniqueId().id;
    prefabPath = (*entry)->hasPrefab() ? (*entry)->prefab().path : std::string();
}

void UIShopNode::Showed() {
    // Dropping the earlier instance first means that a second Showed without a Pooled in between
    // does not leave two elements under the node.
    Pooled();
    Engine::SceneObject* instance =
        prefabPath.empty() ? nullptr
                           : Engine::SceneTemplates::Instantiate(prefabPath, &GetSceneObject());
    if (instance == nullptr) {
        Tolv::Framework::Utils::Dbg::LogWarning("The shop product " + uniqueId +
                                                " has no element template");
        return;
    }
    Engine::Transform& transform = instance->GetTransform();
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalScale({1, 1, 1});
    transform.SetLocalEulerAngles({0, 0, 0});
    instance->SetActive(true);
    content = instance;
}

void UIShopNode::Pooled() {
    if (Engine::SceneObject* shown = content.Get()) {
        Engine::SceneObject::Destroy(shown);
    }
    content.Reset();
}

void UIShopNode::OnClicked() {
    if (StoreHandlerService* store = ShopServices::StoreHandler(); store != nullptr) {
        store->GrantProduct(uniqueId);
    }
}

void UIShopNode::OnCreated() {
    if (Engine::Ui::Button* target = button.Get()) {
        clicked = target->onClick.listeners.Subscribe([this] { OnClicked(); });
    }
}

void UIShopNode::OnDestroyed() {
    clicked.Reset();
}

void UIShopNode::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<UIShopNode>("UIShopNode")
        .Reference("button", &UIShopNode::button);
}
