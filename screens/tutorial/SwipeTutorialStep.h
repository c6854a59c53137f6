#pragma once
// A step that counts units sent to the castle (`Unit`) or drops collected (`Item`): every entity
// that leaves the Game context's group of units (or of collectible drops) adds one to the player
// preference "collected_Unit" (or "collected_Item"), which is never reset, so the counts add up
// over all swipe steps of a kind and over restarts. Once the count reaches `requiredCollects`,
// "NextButtonClicked" is sent with an empty id. The pointing hint hides while a finger is down.

#include <cstdint>
#include <string>

#include "data_model/generated/Game/GameEntity.h"
#include "engine/ecs/Group.h"
#include "engine/input/Finger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "screens/tutorial/ITutorialStep.h"

class SwipeTutorialStep final : public Engine::Component,
                                public ITutorialStep,
                                public Engine::Ecs::IGroupObserver<DataModel::GameEntity> {
public:
    enum class Type : std::int32_t {
        Unit = 0,
        Item = 1,
    };
    class Constants {
    public:
        static constexpr const char* COLLECTED_KEY_PREFIX = "collected_";
    };

    Type collectibleType = Type::Unit;
    Engine::Handle<Engine::SceneObject> fingerAnimation;
    std::int32_t requiredCollects = 1;

    SwipeTutorialStep() = default;
    SwipeTutorialStep(const SwipeTutorialStep& other)
        : Component(other)
        , ITutorialStep()
        , IGroupObserver()
        , collectibleType(other.collectibleType)
        , fingerAnimation(other.fingerAnimation)
        , requiredCollects(other.requiredCollects) {}
    ~SwipeTutorialStep() override;

    void Enter(const std::string& id) override;
    void Exit() override;

    std::int32_t CurrentCollect() const { return currentCollect; }
    /// "collected_Unit" or "collected_Item".
    static std::string PreferenceKey(Type type);

    void OnEntityAdded(Engine::Ecs::Group<DataModel::GameEntity>&, DataModel::GameEntity&, int,
                       Engine::Ecs::IComponent*) override {}
    void OnEntityRemoved(Engine::Ecs::Group<DataModel::GameEntity>& group,
                         DataModel::GameEntity& entity, int index,
                         Engine::Ecs::IComponent* component) override;
    void OnEntityUpdated(Engine::Ecs::Group<DataModel::GameEntity>&, DataModel::GameEntity&, int,
                         Engine::Ecs::IComponent*, Engine::Ecs::IComponent*) override {}
    void OnGroupDetached(Engine::Ecs::Group<DataModel::GameEntity>& group) override;

    static void RegisterType();

protected:
    void OnDestroyed() override { Unsubscribe(); }

private:
    void OnFingerDown(const Engine::Finger& finger);
    void OnFingerUp(const Engine::Finger& finger);
    void Unsubscribe();

    Engine::Ecs::Group<DataModel::GameEntity>* group = nullptr;
    std::int32_t currentCollect = 0;
    bool listening = false;
};
