#pragma once
// The view of a Game entity: the behaviour on a pooled scene object that links the object to its
// entity and shows it.

#include "engine/scene/Component.h"
#include "gameplay/view/IView.h"

class ViewController : public Engine::Component, public IView {
public:
    // Links the object to the entity (its EntityLink, added when absent).
    void Link(DataModel::GameEntity& entity, DataModel::GameContext& context) override;
    // Activates the object.
    void Show() override;
    // Removes the link from the object to its entity.
    void Unlink();

    // Registers the view components (this one, GameElementViewController, EntityLink) by name for
    // templates; done once when the program starts.
    static void RegisterType();
};
