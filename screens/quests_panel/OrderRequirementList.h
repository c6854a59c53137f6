#pragma once
// The requirement rows of an order card: one row per requirement of the card's order view
// model, rebuilt each time it announces "Requirements"; each row's view model starts with its
// requirement and stops when the row leaves.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/lists/ListController.h"

class QuestViewModel;

class OrderRequirementList final : public Engine::Component {
public:
    Engine::Handle<QuestViewModel> viewModel;
    Engine::Handle<Tolv::Framework::Utils::ListController> listController;

    OrderRequirementList() = default;
    OrderRequirementList(const OrderRequirementList& other)
        : Component(other)
        , viewModel(other.viewModel)
        , listController(other.listController) {}

    void Rebuild();

    static void RegisterType();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Subscription changed;
};
