/*
 * An effect object stays active for a length read from its animation clip or particle system, and
 * a routine hides it when that time is up. The natural end and Cancel both go through Finish, so
 * Completed is raised either way.
 */
#include "app/effects/VFXView.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

void VFXView::RegisterType() {
    Engine::ComponentRegistry::Instance().Register<VFXView>("VFXView");
}

void VFXView::Show(std::int32_t effectId) {
    id = effectId;
    loop = false;
    float duration = 0;
    // An animation player without a clip still wins over a particle system: loop stays false and
    // the wait is 0 seconds.
    if (auto* animation = GetComponent<Engine::AnimationPlayer>()) {
        if (const Engine::AnimationClip* clip = animation->Clip()) {
            loop = clip->loop;
            duration = clip->Length();
        }
    } else if (auto* particles = GetComponent<Engine::ParticleSystem>()) {
        loop = particles->loop;
        if (particles->duration > 0) {
            duration = particles->duration;
        }
    }
    GetSceneObject().SetActive(true);
    if (!loop) {
        waitRoutine = StartRoutine(WaitAndHide(duration));
    }
}

Engine::Routine VFXView::WaitAndHide(float duration) {
    co_await Engine::WaitForSeconds{duration};
    // Cleared before Finish: a Completed subscriber may call Show again, and clearing later would
    // drop the new wait's handle.
    waitRoutine = {};
    Finish();
}

void VFXView::Cancel() {
    waitRoutine.Stop();
    waitRoutine = {};
    Finish();
}

void VFXView::Finish() {
    GetSceneObject().SetActive(false);
    Completed.Invoke(*this);
}
