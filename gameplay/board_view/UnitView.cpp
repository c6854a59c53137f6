/*
 * Listens to the unit's Attacking component and turns it into a walking clip, a hop and a
 * shrinking scale. Show registers the listeners and notes where the unit stands, the Attacking
 * events start and stop the optional bounce, and OnUpdate animates while a bounce exists. Hide
 * must receive the same unit as Show, since it takes the listeners off the entity it is given.
 */
#include "gameplay/board_view/UnitView.h"

#include <cmath>

#include "data_model/generated/Game/GameEntity.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

void UnitView::Show(GameEntity& unit) {
    entity = &unit;
    unit.AddAttackingListener(static_cast<IAttackingListener*>(this));
    unit.AddAttackingRemovedListener(static_cast<IAttackingRemovedListener*>(this));
    PlayClip(idleClipName);
    // A run leaves its last hop height and scale on the transform, so a reused model has to be
    // reset here.
    bounce.reset();
    GetTransform().SetLocalPosition({});
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // The shrinking in OnUpdate measures the distance covered from this point, so it stays fixed
    // until the next Show.
    startPosition = unit.hasPosition() ? unit.position().value : Engine::Vector3{};
}

void UnitView::Hide(GameEntity& unit) {
    // The unit may have lost its listener components by now, so each is checked before it is asked
    // to remove this view.
    if (unit.hasAttackingListener()) {
        unit.RemoveAttackingListener(static_cast<IAttackingListener*>(this));
    }
    if (unit.hasAttackingRemovedListener()) {
        unit.RemoveAttackingRemovedListener(static_cast<IAttackingRemovedListener*>(this));
    }
    bounce.reset();
    entity.Reset();
}

void UnitView::OnAttacking(GameEntity& /*unit*/, Engine::Vector3 targetPosition) {
    // A repeated event during a run keeps the first distance and the hop's time, so the hop does
    // not jump; an inactive object gets the clip but no bounce.
    if (!bounce && GetSceneObject().IsActiveInHierarchy()) {
        bounce = Bounce{(targetPosition - startPosition).SqrMagnitude(), 0.0f};
    }
    PlayClip(walkingClipName);
}

void UnitView::OnAttackingRemoved(GameEntity& /*unit*/) {
    PlayClip(idleClipName);
    bounce.reset();
}

void UnitView::OnUpdate() {
    if (!bounce) {
        return;
    }
    const GameEntity* unit = entity.Get();
    // The absolute value folds the sine's lower half upwards, so the model touches the ground
    // every pi / bounceSpeed seconds, about 0.63 s at the default speed of 5.
    GetTransform().SetLocalPosition(
        {0.0f, bounceHeight * std::fabs(std::sin(bounce->time * bounceSpeed)), 0.0f});
    bounce->time += GameplayServices::Time().DeltaTime();
    // A target at the start position gives a squared distance of 0, which must not reach the
    // division below; the hop goes on without shrinking.
    if (unit == nullptr || !unit->hasPosition() || bounce->squaredDistance <= 0.0f) {
        return;
    }
    const float k =
        (unit->position().value - startPosition).SqrMagnitude() / bounce->squaredDistance;
    // Since k is a ratio of squared distances, the shrinking starts slowly: 2 units into a run of
    // 4 gives k = 4 / 16 = 0.25 and a scale of 0.875, and at the target k = 1 gives 0.5.
    const float scale = 1.0f - k / 2.0f;
    GetTransform().SetLocalScale({scale, scale, 1.0f});
}

void UnitView::PlayClip(const std::string& clip) {
    if (Engine::AnimationPlayer* player = anim.Get(); player != nullptr && !clip.empty()) {
        player->Play(clip);
    }
}

void UnitView::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<UnitView>("UnitView")
        .Reference("anim", &UnitView::anim)
        .Field("idleClipName", &UnitView::idleClipName)
        .Field("walkingClipName", &UnitView::walkingClipName)
        .Field("bounceHeight", &UnitView::bounceHeight)
        .Field("bounceSpeed", &UnitView::bounceSpeed);
}
