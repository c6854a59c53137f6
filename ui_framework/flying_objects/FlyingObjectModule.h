#pragma once
// Flies short-lived UI objects (coins, icons, texts) from a start point to a named target or a
// viewport point, in a named layer, on scaled time. It lists the live requests by template path
// (so a counter can leave out what is still flying to it) and raises created, reached and
// destroyed events. A flight whose template does not load ends at once (destroyed and unlisted),
// so counters that subtract live flights are never left short.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/scene/Handle.h"
#include "framework/pools/ObjectPool.h"
#include "ui_framework/flying_objects/FlyingObjectData.h"
#include "ui_framework/manager/UIModule.h"

namespace Tolv::UISystem {

class FlyingObjectModule : public UIModule {
public:
    using FlyingObjectEvent = Engine::Event<FlyingObjectModule&, FlyingObjectEventArgs&>;
    using Request = std::shared_ptr<FlyingObjectData>;

    struct LayerData {
        std::string id;
        Engine::Handle<Engine::SceneObject> transform;
    };

    Engine::Handle<Engine::SceneObject> targetRoot;
    Engine::Handle<Engine::Camera> uiCamera;
    /// Scene data: the layer ids and, beside them in the same order, their nodes.
    std::vector<std::string> layerIds{FlyingObjectData::Constants::DEFAULT_LAYER};
    std::vector<Engine::Handle<Engine::SceneObject>> layerTransforms;

    FlyingObjectEvent OnFlyingObjectCreated;
    FlyingObjectEvent OnFlyingObjectReached;
    FlyingObjectEvent OnFlyingObjectDestroyed;

    FlyingObjectModule();
    FlyingObjectModule(const FlyingObjectModule& other);

    void Initialize() override;
    void Destroy() override {}

    /// Lists the request and, unless paused, starts it; then raises the created event.
    void CreateFlyingObject(Request data, bool createPaused = false);
    /// Starts a request created paused.
    void ResumeFlyingObject(Request data);
    void RegisterTarget(const std::string& id, std::function<Engine::Vector3()> getWorldPosition);
    /// The module's own list of the live requests of a template path; null for a path never used.
    const std::vector<Request>* GetFlyingObjectsWithId(const std::string& id) const;
    bool HasFlyingObject() const;
    /// Ends a flying request at once (with its reached and destroyed events unless `silent`).
    void CancelFlyingObject(const Request& data, bool silent = false);
    /// Ends a request created paused and never resumed, with its reached and destroyed events, so
    /// counters stop leaving it out; nothing for a request that has flown or ended.
    void DiscardPausedFlyingObject(const Request& data);
    Engine::SceneObject* GetLayerTransform(const std::string& layer) const;
    const Engine::Rect& TargetRootRect() const { return targetRootRect; }

    static void RegisterType();

private:
    Engine::Routine Flight(Request data);
    void TriggerEvent(FlyingObjectEvent& event, const Request& data);
    void Unlist(const Request& data);
    void End(const Request& data);
    void OnTargetMoved(const std::string& id);
    bool ViewportOf(const std::string& id, Engine::Vector3& viewport) const;

    Engine::Rect targetRootRect;
    Framework::Utils::ObjectPool<std::unique_ptr<FlyingObjectEventArgs>> eventArgsPool;
    std::unordered_map<std::string, std::vector<Request>> activeObjects;
    std::unordered_map<std::string, std::vector<Request>> objectsByTarget;
    std::unordered_map<std::string, std::function<Engine::Vector3()>> targets;
    std::unordered_map<std::string, Engine::Handle<Engine::SceneObject>> layerMap;
    std::unordered_map<const FlyingObjectData*, Engine::RoutineHandle> flights;
    std::vector<Engine::Subscription> targetSubscriptions;
};

} // namespace Tolv::UISystem
