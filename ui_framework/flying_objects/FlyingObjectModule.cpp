/*
 * Takes a flight request from listing to removal: it resolves named points, borrows an instance
 * from the pool, runs the instance's own flight routine and reports each stage through events.
 * Initialize has to come first, since it fills the root rectangle, the targets and the layer map
 * that flights read. The request carries the state: a set gameObject means it has started, and
 * isDestroyed means it has ended. However a request ends, it is marked destroyed before it is
 * unlisted, so a listener to the destroyed event still finds it in the lists.
 */
#include "ui_framework/flying_objects/FlyingObjectModule.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/debug/Dbg.h"
#include "framework/pools/SceneObjectPool.h"
#include "ui_framework/flying_objects/DefaultFlyingObject.h"
#include "ui_framework/flying_objects/FlyingObjectTarget.h"
#include "ui_framework/flying_objects/IFlyingObject.h"
#include "ui_framework/flying_objects/TextFlyingObject.h"
#include "ui_framework/manager/UIManager.h"

namespace Tolv::UISystem {

using Framework::Utils::SceneObjectPool;

FlyingObjectModule::FlyingObjectModule()
    : eventArgsPool([] { return std::make_unique<FlyingObjectEventArgs>(); },
                    [](std::unique_ptr<FlyingObjectEventArgs>& args) { args->data.reset(); }) {
}

// Copies the scene settings but no running state: events, targets, layer map and flights start
// empty, so a copy needs its own Initialize. The args pool is built anew because it holds unique
// pointers.
FlyingObjectModule::FlyingObjectModule(const FlyingObjectModule& other)
    : UIModule(other)
    , targetRoot(other.targetRoot)
    , uiCamera(other.uiCamera)
    , layerIds(other.layerIds)
    , layerTransforms(other.layerTransforms)
    , eventArgsPool([] { return std::make_unique<FlyingObjectEventArgs>(); },
                    [](std::unique_ptr<FlyingObjectEventArgs>& args) { args->data.reset(); }) {
}

void FlyingObjectModule::Initialize() {
    Engine::SceneObject* root = targetRoot.Get();
    if (root != nullptr && root->GetRectTransform() != nullptr) {
        // Measured once; every later canvas conversion uses this stored size.
        targetRootRect = root->GetRectTransform()->GetRect();
    }
    if (root != nullptr) {
        for (FlyingObjectTarget* target : root->GetComponentsBelow<FlyingObjectTarget>(true)) {
            target->OnRegistered(*this);
            // Only dynamic targets are followed. Flights to the others keep the point read when
            // they were resumed.
            if (target->IsDynamic()) {
                targetSubscriptions.push_back(target->OnPositionChanged.Subscribe(
                    [this](const std::string& id) { OnTargetMoved(id); }));
            }
        }
    }
    // Ids and nodes pair up by index. With two ids and one node, the second id gets an empty
    // handle and its flights go to the root. The map is not cleared first, so a second Initialize
    // would throw on the first id.
    for (std::size_t i = 0; i < layerIds.size(); ++i) {
        if (layerMap.contains(layerIds[i])) {
            throw DuplicateKeyError(layerIds[i]);
        }
        layerMap.emplace(layerIds[i], i < layerTransforms.size()
                                          ? layerTransforms[i]
                                          : Engine::Handle<Engine::SceneObject>());
    }
}

void FlyingObjectModule::RegisterTarget(const std::string& id,
                                        std::function<Engine::Vector3()> getWorldPosition) {
    // A later registration of the same id replaces the earlier one.
    targets[id] = std::move(getWorldPosition);
}

// The pointer leads to the live list, which shrinks as flights end, so copy it before doing
// anything that may end one. A path whose flights are all over gives an empty list, not null.
const std::vector<FlyingObjectModule::Request>*
FlyingObjectModule::GetFlyingObjectsWithId(const std::string& id) const {
    const auto found = activeObjects.find(id);
    return found != activeObjects.end() ? &found->second : nullptr;
}

bool FlyingObjectModule::HasFlyingObject() const {
    // Unlist leaves empty lists in the map, so checking the map for emptiness would not be enough.
    return std::any_of(activeObjects.begin(), activeObjects.end(),
                       [](const auto& entry) { return !entry.second.empty(); });
}

// An empty name means the default layer; an unknown layer, or one whose node is gone, falls back
// to the root.
Engine::SceneObject* FlyingObjectModule::GetLayerTransform(const std::string& layer) const {
    const std::string key = layer.empty() ? FlyingObjectData::Constants::DEFAULT_LAYER : layer;
    const auto found = layerMap.find(key);
    if (found != layerMap.end() && found->second) {
        return found->second.Get();
    }
    return targetRoot.Get();
}

// On false the viewport argument is left untouched, so a request with no id or an unregistered one
// keeps the point it was given. Without a camera the world position is used unchanged.
bool FlyingObjectModule::ViewportOf(const std::string& id, Engine::Vector3& viewport) const {
    if (id.empty()) {
        return false;
    }
    const auto found = targets.find(id);
    if (found == targets.end() || !found->second) {
        return false;
    }
    const Engine::Vector3 world = found->second();
    viewport = uiCamera ? uiCamera->WorldToViewportPoint(world) : world;
    return true;
}

void FlyingObjectModule::TriggerEvent(FlyingObjectEvent& event, const Request& data) {
    std::unique_ptr<FlyingObjectEventArgs> args = eventArgsPool.Get();
    args->data = data;
    if (event.HasSubscribers()) {
        event.Invoke(*this, *args);
    }
    // Returned only after the listeners have run, so an event raised from inside a listener cannot
    // reuse these args while they are being read.
    eventArgsPool.Pool(std::move(args));
}

void FlyingObjectModule::CreateFlyingObject(Request data, bool createPaused) {
    if (!data) {
        throw std::invalid_argument("a flight needs a request");
    }
    // Listed before the start because the flight may end inside ResumeFlyingObject, where Unlist
    // must find it. In that case the destroyed event comes before the created one.
    activeObjects[data->assetPath].push_back(data);
    if (!createPaused) {
        ResumeFlyingObject(data);
    }
    TriggerEvent(OnFlyingObjectCreated, data);
}

void FlyingObjectModule::ResumeFlyingObject(Request data) {
    if (!data || data->gameObject || data->isDestroyed) {
        return; // a request is flown once
    }
    // Both points must be resolved before the canvas conversion below reads them. Listing under
    // each id lets OnTargetMoved find the request; if both ids are the same it is entered twice,
    // and Unlist removes it twice.
    if (ViewportOf(data->targetId, data->endViewportPosition)) {
        objectsByTarget[data->targetId].push_back(data);
    }
    if (ViewportOf(data->startId, data->startViewportPosition)) {
        objectsByTarget[data->startId].push_back(data);
    }
    // Measured from the centre: viewport x 0.75 on a width of 1000 gives 750 - 500 = 250.
    data->UpdateCanvasPositions(targetRootRect);
    Engine::SceneObject* instance = SceneObjectPool::Instance().GetSceneObject(data->assetPath);
    if (instance == nullptr) {
        // The pool has reported the missing template; the flight ends now so nothing waits for
        // it for ever.
        data->isDestroyed = true;
        TriggerEvent(OnFlyingObjectDestroyed, data);
        Unlist(data);
        return;
    }
    instance->SetParent(GetLayerTransform(data->layer), false);
    // A pooled instance may still carry the scale and rotation of its last use.
    instance->GetTransform().SetLocalScale({1, 1, 1});
    instance->GetTransform().SetLocalEulerAngles({0, 0, 0});
    // Must be set before the routine starts, because Flight gets its instance from here and
    // CancelFlyingObject ignores requests without one.
    data->gameObject = instance;
    if (!IsLive()) {
        Framework::Utils::Dbg::LogError("The flying-object module is not active; the flight of " +
                                        data->assetPath + " ends at once");
        End(data);
        return;
    }
    flights[data.get()] = StartRoutine(Flight(data));
}

// Takes the request by value, so the coroutine keeps it alive across its waits.
Engine::Routine FlyingObjectModule::Flight(Request data) {
    Engine::SceneObject* instance = data->gameObject.Get();
    IFlyingObject* kind = instance != nullptr ? instance->GetComponent<IFlyingObject>() : nullptr;
    if (kind != nullptr) {
        // Called by the kind on arrival, before the request's own onReached callback and while the
        // instance is still active. A template without a kind skips this and gets only the
        // destroyed event.
        auto reached = [this, data] {
            data->isReached = true;
            TriggerEvent(OnFlyingObjectReached, data);
        };
        co_await kind->StartFlying(data, reached);
    } else {
        Framework::Utils::Dbg::LogError("The template " + data->assetPath +
                                        " has no kind of flying object");
    }
    flights.erase(data.get());
    End(data);
}

// The flag goes up first so that a listener cancelling the same request does nothing, and the
// instance is pooled last so that listeners can still use it.
void FlyingObjectModule::End(const Request& data) {
    data->isDestroyed = true;
    TriggerEvent(OnFlyingObjectDestroyed, data);
    Unlist(data);
    SceneObjectPool::Instance().PoolSceneObject(data->gameObject.Get());
}

// Removes one entry per list and ignores missing ones, as a request never resumed is not listed
// under its targets.
void FlyingObjectModule::Unlist(const Request& data) {
    const auto remove = [&](std::unordered_map<std::string, std::vector<Request>>& map,
                            const std::string& key) {
        if (const auto found = map.find(key); found != map.end()) {
            const auto item = std::find(found->second.begin(), found->second.end(), data);
            if (item != found->second.end()) {
                found->second.erase(item);
            }
        }
    };
    remove(activeObjects, data->assetPath);
    if (!data->targetId.empty()) {
        remove(objectsByTarget, data->targetId);
    }
    if (!data->startId.empty()) {
        remove(objectsByTarget, data->startId);
    }
}

// Applies only to a started request; one still paused goes through DiscardPausedFlyingObject.
// Silent drops the events, but the request is still flagged, unlisted and its instance pooled.
void FlyingObjectModule::CancelFlyingObject(const Request& data, bool silent) {
    if (!data || !data->gameObject || data->isDestroyed) {
        return;
    }
    if (const auto found = flights.find(data.get()); found != flights.end()) {
        // Stopped first, or the routine could go on to End and pool the instance a second time.
        StopRoutine(found->second);
        flights.erase(found);
    }
    data->isReached = true;
    data->isDestroyed = true;
    if (!silent) {
        TriggerEvent(OnFlyingObjectReached, data);
        TriggerEvent(OnFlyingObjectDestroyed, data);
    }
    Unlist(data);
    SceneObjectPool::Instance().PoolSceneObject(data->gameObject.Get());
}

// No routine or instance exists yet, so there is nothing to stop or pool.
void FlyingObjectModule::DiscardPausedFlyingObject(const Request& data) {
    if (!data || data->gameObject || data->isDestroyed) {
        return;
    }
    data->isReached = true;
    data->isDestroyed = true;
    TriggerEvent(OnFlyingObjectReached, data);
    TriggerEvent(OnFlyingObjectDestroyed, data);
    Unlist(data);
}

void FlyingObjectModule::OnTargetMoved(const std::string& id) {
    const auto list = objectsByTarget.find(id);
    const auto target = targets.find(id);
    if (list == objectsByTarget.end() || target == targets.end()) {
        return;
    }
    // A copy, so that a change to the list during the loop cannot invalidate it.
    const std::vector<Request> requests = list->second;
    for (const Request& request : requests) {
        if (request->targetId == id) {
            ViewportOf(id, request->endViewportPosition);
        }
        if (request->startId == id) {
            ViewportOf(id, request->startViewportPosition);
        }
        // Refreshes the canvas points that a straight flight rereads each frame, which is how it
        // bends towards the target.
        request->UpdateCanvasPositions(targetRootRect);
    }
}

// Also registers the target and both flight kinds, so one call covers them.
void FlyingObjectModule::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<FlyingObjectModule>("FlyingObjectModule")
        .Reference("targetRoot", &FlyingObjectModule::targetRoot)
        .Reference("uiCamera", &FlyingObjectModule::uiCamera)
        .Field("layerIds", &FlyingObjectModule::layerIds)
        .Reference("layerTransforms", &FlyingObjectModule::layerTransforms);
    FlyingObjectTarget::RegisterType();
    DefaultFlyingObject::RegisterType();
    TextFlyingObject::RegisterType();
}

} // namespace Tolv::UISystem
