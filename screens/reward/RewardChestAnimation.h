#pragma once
// A chest of the reward popup: it plays its appear clip and idles, plays its open clip when
// tapped, and raises OnAnimateObjects when the open clip's event (a call of AnimateObjects)
// reaches the moment the rewards leave it. The popup picks the chest to show by its id.

#include <string>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

class RewardChestAnimation final : public Engine::Component {
public:
    /// Scene data.
    std::string id;
    Engine::Handle<Engine::AnimationPlayer> anim;
    std::string appearClipName;
    std::string idleClipName;
    std::string openClipName;
    Engine::Handle<Engine::SceneObject> spawnPoint;

    /// Raised with the chest when the rewards leave it.
    Engine::Event<RewardChestAnimation&> OnAnimateObjects;

    RewardChestAnimation() = default;
    RewardChestAnimation(const RewardChestAnimation& other)
        : Component(other)
        , id(other.id)
        , anim(other.anim)
        , appearClipName(other.appearClipName)
        , idleClipName(other.idleClipName)
        , openClipName(other.openClipName)
        , spawnPoint(other.spawnPoint) {}

    const std::string& ID() const { return id; }
    Engine::SceneObject* SpawnPoint() const { return spawnPoint.Get(); }

    /// Plays the appear clip, then the idle clip.
    void Appear();
    void Open();
    /// Raises OnAnimateObjects (called by the open clip's event).
    void AnimateObjects();

    static void RegisterType();
};
