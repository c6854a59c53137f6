#pragma once
// A camera: what part of the world is drawn into which target. Orthographic cameras show
// 2 x orthographicSize world units vertically (the half-height), perspective ones a vertical field
// of view; both look along their forward axis (+z unrotated), so a camera at z = -10 sees the
// plane z = 0 at depth 10. The aspect comes from the target unless set.
//
// Coordinates: viewport points run from (0, 0) at the bottom left to (1, 1) at the top right of
// the target; screen points are target pixels from the bottom left; z of a viewport or screen
// point is the depth in world units in front of the camera.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/render/RenderLayers.h"
#include "engine/scene/Component.h"

namespace Engine {

class RenderTexture;

class Camera : public Component {
public:
    class Constants {
    public:
        static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";
    };

    enum class ClearFlags {
        SolidColor, ///< the target is cleared to backgroundColor first
        Nothing,    ///< drawn over what the target holds (overlay cameras)
    };

    ~Camera() override;

    bool orthographic = true;
    float orthographicSize = 5.0f;
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.12f, 0.16f, 0.22f, 1.0f};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    /// Cameras draw by ascending depth; equal depths in the order they were enabled.
    float depth = 0.0f;
    std::uint32_t cullingMask = RenderLayers::Constants::EVERYTHING;
    /// Borrowed; null draws to the screen.
    RenderTexture* targetTexture = nullptr;

    float Aspect() const;
    /// Fixes the aspect (width / height) instead of taking the target's.
    void SetAspect(float value) { aspectOverride = value; }
    void ResetAspect() { aspectOverride = -1.0f; }

    /// Size of the target in pixels (the screen's when no texture is set).
    int PixelWidth() const;
    int PixelHeight() const;
    Vector2Int TargetSize() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// World extents seen at depth `distance` (orthographic cameras ignore it): half width, half height.
    Vector2 HalfExtentsAt(float distance) const;

    /// The camera's placement and projection as they are when taken, for mapping many points
    /// (a frame's drawing) without walking the camera's transform and target for each: the
    /// results are the very ones the camera's own conversions give at that time.
    struct Projection {
        Vector3 position;
        Quaternion rotation;
        Quaternion inverseRotation;
        bool orthographic = true;
        float orthographicSize = 5.0f;
        float tanHalfFieldOfView = 0.0f;
        float aspect = 1.0f;

        Vector2 HalfExtentsAt(float distance) const;
        Vector3 WorldToViewportPoint(Vector3 world) const;
        /// False when a camera looking straight along +z sees nothing of the box: it lies
        /// outside what the camera sees on the plane of the box's centre (widened by depth for
        /// perspective cameras). A turned camera sees every box.
        bool MaySee(const Bounds& box) const;
    };
    Projection TakeProjection() const;

    /// Draws the camera now into its target, whether or not it is enabled (off-screen renders).
    void Render();

    /// The first enabled camera whose object is tagged "MainCamera", or null.
    static Camera* Main();
    /// Enabled cameras in drawing order.
    static std::vector<Camera*> AllCameras();

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    float aspectOverride = -1.0f;
    std::uint64_t enabledSequence = 0;
};

} // namespace Engine
