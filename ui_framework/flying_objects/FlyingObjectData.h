#pragma once
// One flight request and its live state: the template to fly, where from and where to (viewport
// points, or the ids of registered targets), the layer to fly in, and what has happened so far.
// Canvas points are measured from the centre of the module's target root.

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Tolv::UISystem {

class FlyingObjectData {
public:
    class Constants {
    public:
        static constexpr const char* DEFAULT_LAYER = "Default";
    };

    virtual ~FlyingObjectData() = default;

    std::string assetPath;
    Engine::Vector3 startViewportPosition;
    Engine::Vector3 endViewportPosition;
    std::string startId;
    std::string targetId;
    bool isReached = false;
    bool isDestroyed = false;
    Engine::Handle<Engine::SceneObject> gameObject;
    std::function<void()> onReached;
    std::string layer = Constants::DEFAULT_LAYER;
    float xPercent = 0;
    bool isXPercentReached = false;
    std::function<void()> onXPercentReached;

    Engine::Vector2 StartCanvasPosition() const { return startCanvasPosition; }
    void SetStartCanvasPosition(Engine::Vector2 value) { startCanvasPosition = value; }
    Engine::Vector2 EndCanvasPosition() const { return endCanvasPosition; }
    void SetEndCanvasPosition(Engine::Vector2 value) { endCanvasPosition = value; }

    /// Both canvas points from the viewport points, over a canvas rectangle.
    void UpdateCanvasPositions(const Engine::Rect& canvas) {
        startCanvasPosition = ViewportToCanvasPoint(canvas, startViewportPosition);
        endCanvasPosition = ViewportToCanvasPoint(canvas, endViewportPosition);
    }
    static Engine::Vector2 ViewportToCanvasPoint(const Engine::Rect& canvas, Engine::Vector3 v) {
        return {v.x * canvas.width - canvas.width * 0.5f,
                v.y * canvas.height - canvas.height * 0.5f};
    }

private:
    Engine::Vector2 startCanvasPosition;
    Engine::Vector2 endCanvasPosition;
};

/// A text that rises and fades in place.
class TextFlyingObjectData : public FlyingObjectData {
public:
    std::string text;
    TextFlyingObjectData() { assetPath = "Prefabs/UI/FlyingObjects/DefaultFlyingText"; }
};

/// The arguments of the module's events; pooled, so a listener must not keep one.
struct FlyingObjectEventArgs {
    std::shared_ptr<FlyingObjectData> data;
};

} // namespace Tolv::UISystem
