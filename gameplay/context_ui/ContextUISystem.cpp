/*
 * Shows, moves and takes back the pooled views of widgets assigned to Game entities, according to
 * whether the owner's anchor is on screen. Initialize sets up the camera and the collectors;
 * Cleanup then does all the work from what they gathered, first positions, then owners going away,
 * then widgets going away. A widget's OnScreen component records that its owner was visible at the
 * last update, and ActiveContextUIView holds the view borrowed from SceneObjectPool, so the
 * changes between these states decide when Show and Release run.
 */
#include "gameplay/context_ui/ContextUISystem.h"

#include "data_model/generated/ContextsExtensions.h"
#include "engine/scene/SceneObject.h"
#include "framework/debug/Dbg.h"
#include "framework/pools/SceneObjectPool.h"
#include "gameplay/context_ui/ContextUIExtensions.h"
#include "gameplay/context_ui/ContextUIObject.h"
#include "gameplay/services/GameplayServices.h"

using namespace DataModel;

using Tolv::Framework::Utils::Dbg;
using Tolv::Framework::Utils::SceneObjectPool;

ContextUISystem::ContextUISystem(Contexts& contexts) : gameContext(contexts.game()) {
}

// Both bounds are exclusive: a point exactly on VIEWPORT_MIN or VIEWPORT_MAX counts as off screen.
bool ContextUISystem::IsVisible(Engine::Vector2 v) {
    return Constants::VIEWPORT_MIN < v.x && v.x < Constants::VIEWPORT_MAX &&
           Constants::VIEWPORT_MIN < v.y && v.y < Constants::VIEWPORT_MAX;
}

void ContextUISystem::Initialize() {
    Engine::Camera* uiCamera = GameplayServices::UICamera();
    camera = uiCamera != nullptr ? uiCamera : Engine::Camera::Main();
    // Owners flagged with either component are left out of the updates and picked up by the
    // destroy collector instead.
    const auto goingAway = {GameMatcher::Destroyed(), GameMatcher::DestroyView()};
    contextUIGroup = &gameContext.GetGroup(
        GameMatcher::AllOf({GameMatcher::AssignedContextUIs()}).NoneOf(goingAway));
    positionCollector = gameContext.CreateCollector(
        GameMatcher::AllOf({GameMatcher::AssignedContextUIs(), GameMatcher::Position()})
            .NoneOf(goingAway));
    cameraCollector = gameContext.CreateCollector(GameMatcher::AllOf(
        {GameMatcher::Camera(), GameMatcher::Position(), GameMatcher::CameraZoom()}));
    destroyEntityCollector = gameContext.CreateCollector(
        GameMatcher::AllOf({GameMatcher::AssignedContextUIs()}).WithAnyOf(goingAway));
    // Requires ActiveContextUIView because only a widget with a view has something to return to
    // the pool.
    destroyContextUICollector = gameContext.CreateCollector(
        GameMatcher::AllOf({GameMatcher::ContextUIObject(), GameMatcher::ActiveContextUIView()})
            .WithAnyOf(goingAway));
}

// Projects the owner's Position plus its optional anchor offset. Without a camera it returns false
// and leaves viewportPoint as it was, so shown widgets are released on the next update. The owner
// must have a Position.
bool ContextUISystem::IsOnScreen(GameEntity& owner, Engine::Vector2& viewportPoint) const {
    const Engine::Camera* view = camera.Get();
    if (view == nullptr) {
        return false;
    }
    Engine::Vector3 anchor = owner.position().value;
    if (owner.hasContextUIAnchor()) {
        anchor += owner.contextUIAnchor().offset;
    }
    const Engine::Vector3 v = view->WorldToViewportPoint(anchor);
    viewportPoint = {v.x, v.y};
    return IsVisible(viewportPoint);
}

void ContextUISystem::UpdateEntityContextUI(GameEntity& owner) {
    // contextUIGroup does not ask for a Position, so a camera change can bring an owner without
    // one here.
    if (!owner.hasAssignedContextUIs() || !owner.hasPosition()) {
        Dbg::LogWarning("Invalid entity " + owner.ToString());
        return;
    }
    Engine::Vector2 viewportPoint;
    const bool visible = IsOnScreen(owner, viewportPoint);
    // A copy: showing a widget may not change the list, but an owner's listeners might.
    const std::vector<ContextUIData> entries = owner.assignedContextUIs().data;
    for (const ContextUIData& entry : entries) {
        GameEntity* widget = ContextsExtensions::GetEntityWithUniqueId(gameContext, entry.uid);
        if (widget == nullptr) {
            continue;
        }
        // Four cases: visible and already on screen moves the view, newly visible shows it, newly
        // hidden releases it, and hidden while already off screen does nothing.
        if (visible && widget->hasOnScreen()) {
            widget->ReplaceOnScreen(viewportPoint);
            if (widget->hasActiveContextUIView() && widget->activeContextUIView().view != nullptr) {
                widget->activeContextUIView().view->RePosition(viewportPoint);
            }
        } else if (visible) {
            // Set before Show and kept even if Show finds no usable template, so the attempt is
            // not repeated on every update, only after the owner has left the screen and come
            // back.
            widget->AddOnScreen(viewportPoint);
            Show(owner, *widget, viewportPoint);
        } else if (widget->hasOnScreen()) {
            widget->RemoveOnScreen();
            Release(*widget);
        }
    }
}

void ContextUISystem::Show(GameEntity& owner, GameEntity& widget, Engine::Vector2 viewportPoint) {
    if (!widget.hasContextUIObject()) {
        return;
    }
    Engine::SceneObject* object =
        SceneObjectPool::Instance().GetSceneObject(widget.contextUIObject().pathToPrefab);
    if (object == nullptr) {
        return;
    }
    // Parenting comes first because view->Show searches upwards for its context parent, and
    // RePosition needs the result. Scale and rotation are reset since a pooled object may carry
    // values from earlier use.
    object->SetParent(GameplayServices::ContextUIParent(), false);
    object->GetTransform().SetLocalScale(Engine::Vector3::One());
    object->GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
    ContextUIObject* view = object->GetComponent<ContextUIObject>();
    if (view == nullptr) {
        Dbg::LogWarning("The context UI template \"" + widget.contextUIObject().pathToPrefab +
                        "\" has no ContextUIObject");
        // Without the behaviour nothing would refer to this object later, so it goes back to the
        // pool at once.
        SceneObjectPool::Instance().PoolSceneObject(object);
        return;
    }
    view->Show(owner);
    view->RePosition(viewportPoint);
    widget.ReplaceActiveContextUIView(view);
}

void ContextUISystem::Release(GameEntity& widget) {
    if (!widget.hasActiveContextUIView()) {
        return;
    }
    if (ContextUIObject* view = widget.activeContextUIView().view) {
        // Hide runs while the widget still owns the view, so OnHide can clean up before the pool
        // may hand the object out again.
        view->Hide();
        SceneObjectPool::Instance().PoolSceneObject(&view->GetSceneObject());
    }
    widget.RemoveActiveContextUIView();
}

void ContextUISystem::Cleanup() {
    if (!cameraCollector) {
        return;
    }
    bool updatedAll = false;
    // A camera change shifts every anchor in the viewport, so all owners are updated. The owners
    // in positionCollector then need no second pass, but it is still cleared below, or they would
    // be handled again next time.
    if (cameraCollector->Count() > 0) {
        contextUIGroup->GetEntities(snapshot);
        for (GameEntity* owner : snapshot) {
            UpdateEntityContextUI(*owner);
        }
        cameraCollector->ClearCollectedEntities();
        updatedAll = true;
    }
    if (positionCollector->Count() > 0) {
        if (!updatedAll) {
            positionCollector->GetCollectedEntities(snapshot);
            for (GameEntity* owner : snapshot) {
                // An entity may have been destroyed after it was collected.
                if (owner->IsEnabled()) {
                    UpdateEntityContextUI(*owner);
                }
            }
        }
        positionCollector->ClearCollectedEntities();
    }
    // Runs before the widget pass below: RemoveContextUI flags the widgets Destroyed, which lets
    // destroyContextUICollector gather their views for release in this same call.
    destroyEntityCollector->GetCollectedEntities(snapshot);
    for (GameEntity* owner : snapshot) {
        if (!owner->IsEnabled() || !owner->hasAssignedContextUIs()) {
            continue;
        }
        // A copy, because RemoveContextUI erases from the owner's list in place. Going backwards
        // matches its removal of the last entry with a path, so each call takes out the very entry
        // being visited.
        const std::vector<ContextUIData> entries = owner->assignedContextUIs().data;
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            ContextUIExtensions::RemoveContextUI(gameContext, *owner, entry->pathToPrefab);
        }
    }
    destroyEntityCollector->ClearCollectedEntities();
    destroyContextUICollector->GetCollectedEntities(snapshot);
    for (GameEntity* widget : snapshot) {
        // Disabled widgets are skipped, so a flagged widget must still be alive when this pass
        // runs for its view to be returned here.
        if (widget->IsEnabled()) {
            Release(*widget);
        }
    }
    destroyContextUICollector->ClearCollectedEntities();
    // Drops the entity pointers so that none are kept between calls.
    snapshot.clear();
}

void ContextUISystem::TearDown() {
    // The collectors are empty until Initialize has run, so tearing down without it does nothing.
    if (positionCollector) {
        positionCollector->Deactivate();
    }
    if (cameraCollector) {
        cameraCollector->Deactivate();
    }
}
