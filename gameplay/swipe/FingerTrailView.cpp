/*
 * Moves the finger's view along with its entity and decides when the tool sprite shows. Position
 * and drag changes arrive through separate callbacks, so each handler reads the other half of the
 * state from the entity, and both end in ShowTool. Show starts with the tool hidden until one of
 * them reports a drag inside the farm.
 */
#include "gameplay/swipe/FingerTrailView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

using namespace DataModel;

void FingerTrailView::Show() {
    GameElementViewController::Show();
    ShowTool(false);
}

void FingerTrailView::OnPosition(GameEntity& entity, Engine::Vector3 value) {
    const Engine::Vector3 current = GetTransform().Position();
    Engine::TrailRenderer* trail = trailRenderer.Get();
    // A move from (0, 0) to (3, 4) covers 5 units and is cut out of the trail; one of exactly 3 is
    // still drawn. Emission has to be off before the base class handles the move and on again
    // after it.
    if (trail != nullptr && Engine::Vector3::Distance(current, value) > Constants::JUMP_DISTANCE) {
        trail->SetEmitting(false);
        GameElementViewController::OnPosition(entity, value);
        trail->SetEmitting(true);
    } else {
        GameElementViewController::OnPosition(entity, value);
    }
    ShowTool(entity.hasFinger() && IsInFarm(value, entity.finger().dragging));
}

void FingerTrailView::RegisterListeners(GameEntity& entity) {
    GameElementViewController::RegisterListeners(entity);
    entity.AddFingerListener(static_cast<IFingerListener*>(this));
}

void FingerTrailView::DeregisterListeners(GameEntity& entity) {
    if (entity.hasFingerListener()) {
        entity.RemoveFingerListener(static_cast<IFingerListener*>(this));
    }
    GameElementViewController::DeregisterListeners(entity);
}

void FingerTrailView::OnFinger(GameEntity& entity, bool dragging) {
    // An entity without a position yet keeps the tool hidden.
    ShowTool(entity.hasPosition() && IsInFarm(entity.position().value, dragging));
}

bool FingerTrailView::IsInFarm(Engine::Vector3 position, bool dragging) {
    return dragging && position.x > -Constants::FARM_HALF_WIDTH &&
           position.x < Constants::FARM_HALF_WIDTH && position.y > Constants::FARM_BOTTOM &&
           position.y < Constants::FARM_TOP;
}

void FingerTrailView::ShowTool(bool shown) {
    if (Engine::SceneObject* tool = toolSprite.Get()) {
        tool->SetActive(shown);
    }
}

void FingerTrailView::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<FingerTrailView>("FingerTrailView")
        .Reference("toolSprite", &FingerTrailView::toolSprite)
        .Reference("trailRenderer", &FingerTrailView::trailRenderer);
}
