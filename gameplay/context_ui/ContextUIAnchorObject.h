#pragma once
// Marks where on a view the entity's world-anchored widgets hang: when the view registers its
// listeners for an entity, the entity gets ContextUIAnchor{position}.

#include "engine/math/Vector3.h"
#include "engine/records/FieldTable.h"
#include "engine/scene/Component.h"
#include "gameplay/view/IEventListener.h"

class ContextUIAnchorObject final : public Engine::Component, public IEventListener {
public:
    Engine::Vector3 position;

    void RegisterListeners(DataModel::GameEntity& entity) override;
    void DeregisterListeners(DataModel::GameEntity& /*entity*/) override {}

    static void RegisterType();

    TOLV_FIELDS(ContextUIAnchorObject, TOLV_FIELD(position))
};
