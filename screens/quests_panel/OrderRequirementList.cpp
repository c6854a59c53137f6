/*
 * Fills a list with one row per requirement of a QuestViewModel and refills it from scratch on
 * each change. OnEnabled subscribes and builds, the "Requirements" notice calls Rebuild, and
 * OnDisabled ends the subscription.
 */
#include "screens/quests_panel/OrderRequirementList.h"

#include <any>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/order/OrderRequirementViewModel.h"
#include "gameplay/order/QuestViewModel.h"

using Tolv::Framework::Utils::ListController;
using Tolv::UISystem::Binding::AViewModel;

void OrderRequirementList::OnEnabled() {
    if (QuestViewModel* model = viewModel.Get()) {
        changed = model->PropertyChanged().Subscribe([this](AViewModel&, const std::string& name) {
            if (name == "Requirements") {
                Rebuild();
            }
        });
    }
    // Changes made while the component was disabled were not heard, so the rows are built anew on
    // each enable.
    Rebuild();
}

void OrderRequirementList::OnDisabled() {
    // The subscribed function captures this, so the subscription must not outlast the component.
    changed.Reset();
}

void OrderRequirementList::Rebuild() {
    ListController* list = listController.Get();
    const QuestViewModel* model = viewModel.Get();
    if (list == nullptr || model == nullptr) {
        return;
    }
    list->ClearList();
    for (const QuestViewModel::Requirement& requirement : model->Requirements()) {
        // The create function holds a reference into the model's list, so it must run while that
        // list is unchanged; std::any then stores a copy for the row's model.
        list->AddElement()
            .OnCreate([&requirement](Engine::SceneObject* row) {
                if (row != nullptr) {
                    if (auto* rowModel = row->GetComponent<OrderRequirementViewModel>()) {
                        rowModel->Initialize(std::any(requirement));
                    }
                }
            })
            .OnDestroy([](Engine::SceneObject* row) {
                if (row != nullptr) {
                    if (auto* rowModel = row->GetComponent<OrderRequirementViewModel>()) {
                        rowModel->Destroy();
                    }
                }
            });
    }
}

void OrderRequirementList::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<OrderRequirementList>("OrderRequirementList")
        .Reference("viewModel", &OrderRequirementList::viewModel)
        .Reference("listController", &OrderRequirementList::listController);
}
