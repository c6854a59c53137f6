/*
 * Starts one delayed move tween on the container and hangs both the reveal and the caller's
 * callback on that tween.
 */
#include "screens/reward/HeroUnlockReward.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

void HeroUnlockReward::Show(Engine::Vector3 startPosition, float delay,
                            std::function<void()> onComplete) {
    Engine::SceneObject* node = container.Get();
    if (node == nullptr) {
        return;
    }
    // The start is a world position but the tween's target is local, so the container ends on its
    // parent's origin wherever that lies.
    node->GetTransform().SetPosition(startPosition);
    // The start callback runs after the delay, when the node may be gone; a handle can be checked
    // then, a raw pointer could not.
    const Engine::Handle<Engine::SceneObject> shown(node);
    Engine::Tweens::LocalMove(*node, {0, 0, 0}, Constants::MOVE_SECONDS)
        .SetDelay(delay)
        .OnStart([shown] {
            if (Engine::SceneObject* target = shown.Get()) {
                target->SetActive(true);
            }
        })
        .OnComplete([done = std::move(onComplete)] {
            if (done) {
                done();
            }
        });
}

void HeroUnlockReward::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<HeroUnlockReward>("HeroUnlockReward")
        .Reference("container", &HeroUnlockReward::container);
}
