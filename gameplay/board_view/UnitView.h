#pragma once
// A unit kind's model as its building shows it: idle until the unit runs; while it runs to the
// castle it hops (|sin(t x bounceSpeed)| x bounceHeight) and shrinks towards half its size as it
// nears the castle.

#include <optional>
#include <string>

#include "data_model/generated/listeners/IAttackingListener.h"
#include "data_model/generated/listeners/IAttackingRemovedListener.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/ecs/EntityHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "gameplay/board_view/IBuildingView.h"

class UnitView final : public Engine::Component,
                       public IBuildingView,
                       public DataModel::IAttackingListener,
                       public DataModel::IAttackingRemovedListener {
public:
    Engine::Handle<Engine::AnimationPlayer> anim;
    std::string idleClipName;
    std::string walkingClipName;
    float bounceHeight = 1.0f;
    float bounceSpeed = 5.0f;

    void Show(DataModel::GameEntity& entity) override;
    void Hide(DataModel::GameEntity& entity) override;
    void OnAttacking(DataModel::GameEntity& entity, Engine::Vector3 targetPosition) override;
    void OnAttackingRemoved(DataModel::GameEntity& entity) override;

    bool IsBouncing() const { return bounce.has_value(); }

    static void RegisterType();

protected:
    void OnUpdate() override;

private:
    struct Bounce {
        float squaredDistance = 0.0f;
        float time = 0.0f;
    };
    void PlayClip(const std::string& clip);

    std::optional<Bounce> bounce;
    Engine::Ecs::EntityHandle<DataModel::GameEntity> entity;
    Engine::Vector3 startPosition;
};
