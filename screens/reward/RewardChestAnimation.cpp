/*
 * Drives a chest's clips and passes on the moment its rewards leave. Appear and Open start clips
 * on the same player, while AnimateObjects touches no clip and only raises the event for its
 * subscribers.
 */
#include "screens/reward/RewardChestAnimation.h"

#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"

void RewardChestAnimation::Appear() {
    Engine::AnimationPlayer* player = anim.Get();
    if (player == nullptr) {
        return;
    }
    if (!appearClipName.empty()) {
        player->Play(appearClipName);
    }
    // Queued rather than played, so that the idle clip follows the appear clip instead of cutting
    // it off. Either name may be empty, and that step is then skipped.
    if (!idleClipName.empty()) {
        player->PlayQueued(idleClipName);
    }
}

void RewardChestAnimation::Open() {
    if (Engine::AnimationPlayer* player = anim.Get(); player != nullptr && !openClipName.empty()) {
        player->Play(openClipName);
    }
}

void RewardChestAnimation::AnimateObjects() {
    OnAnimateObjects.Invoke(*this);
}

void RewardChestAnimation::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<RewardChestAnimation>("RewardChestAnimation")
        .Field("id", &RewardChestAnimation::id)
        .Reference("anim", &RewardChestAnimation::anim)
        .Field("appearClipName", &RewardChestAnimation::appearClipName)
        .Field("idleClipName", &RewardChestAnimation::idleClipName)
        .Field("openClipName", &RewardChestAnimation::openClipName)
        .Reference("spawnPoint", &RewardChestAnimation::spawnPoint);
    // The clip's event finds the method by this string, so the two must stay the same.
    Engine::ComponentMethods::Instance().Register<RewardChestAnimation>(
        "AnimateObjects", &RewardChestAnimation::AnimateObjects);
}
