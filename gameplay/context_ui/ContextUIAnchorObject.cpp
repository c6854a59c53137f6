/*
 * Gives an entity, at listener registration, the offset that ContextUISystem adds to its Position
 * before projecting it for the widgets.
 */
#include "gameplay/context_ui/ContextUIAnchorObject.h"

#include "data_model/generated/Game/GameEntity.h"
#include "engine/scene/ComponentRegistry.h"

using namespace DataModel;

void ContextUIAnchorObject::RegisterListeners(GameEntity& entity) {
    entity.ReplaceContextUIAnchor(position);
}

void ContextUIAnchorObject::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<ContextUIAnchorObject>("ContextUIAnchorObject");
}
