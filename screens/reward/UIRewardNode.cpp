/*
 * Shows an object id in the preview and its configured name in the title, each skipped on its own
 * when its handle is empty.
 */
#include "screens/reward/UIRewardNode.h"

#include "data_model/generated/Contexts.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "gameplay/config/ConfigManager.h"

void UIRewardNode::Set(const std::string& objectId) {
    if (ObjectPreview* shown = preview.Get()) {
        shown->SetObjectID(objectId);
    }
    const DataModel::ConfigEntity* entry = ConfigManager::GetConfig(objectId);
    // Without an entry or a name the title keeps the text it had.
    if (Engine::Ui::Text* text = title.Get();
        text != nullptr && entry != nullptr && entry->hasInfo()) {
        text->SetText(entry->info().name);
    }
}

void UIRewardNode::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<UIRewardNode>("UIRewardNode")
        .Reference("preview", &UIRewardNode::preview)
        .Reference("title", &UIRewardNode::title);
    Engine::ComponentMethods::Instance().Register<UIRewardNode>("Set", &UIRewardNode::Set);
}
