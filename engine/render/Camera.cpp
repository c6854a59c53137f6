/*
 * Maps points between world, viewport and screen space and keeps the shared list of enabled
 * cameras. World-to-viewport mapping and view extents go through a Projection, a snapshot of the
 * transform, lens values and aspect; the screen conversions add only a scale by the target's pixel
 * size. The enable hook adds a camera to the list with a fresh sequence number, and the drawing
 * order and the main camera are worked out from that list at each call.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/EngineLog.h"
#include "engine/display/Display.h"
#include "engine/math/MathUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

// Holds borrowed pointers, so a camera has to leave the list before its memory goes: the disable
// and destroy hooks and the destructor each erase it, and erasing an absent one does nothing.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

std::uint64_t nextSequence = 0;

constexpr float DEGREES_TO_RADIANS = 3.14159265358979323846f / 180.0f;
// Keeps the perspective extents above zero for points level with or behind the camera, which would
// otherwise divide by zero or mirror the viewport point.
constexpr float MIN_DEPTH = 1e-6f;

} // namespace

Camera::~Camera() {
    std::erase(EnabledCameras(), this);
}

float Camera::Aspect() const {
    if (aspectOverride > 0.0f) {
        return aspectOverride;
    }
    // A 1920 x 1080 target gives about 1.78; a target of no height falls back to 1 instead of
    // dividing by zero.
    const Vector2Int size = TargetSize();
    return size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
}

Vector2Int Camera::TargetSize() const {
    if (targetTexture != nullptr) {
        return {targetTexture->Width(), targetTexture->Height()};
    }
    if (const Renderer* renderer = Renderer::Current()) {
        return {renderer->Width(), renderer->Height()};
    }
    return {Display::ScreenWidth(), Display::ScreenHeight()};
}

int Camera::PixelWidth() const {
    return TargetSize().x;
}

int Camera::PixelHeight() const {
    return TargetSize().y;
}

Camera::Projection Camera::TakeProjection() const {
    const Transform& t = GetTransform();
    Projection p;
    p.position = t.Position();
    p.rotation = t.Rotation();
    p.inverseRotation = p.rotation.Inverse();
    p.orthographic = orthographic;
    p.orthographicSize = orthographicSize;
    // 60 degrees gives tan 30 = 0.577, so at distance 10 the half height is 5.77 world units.
    p.tanHalfFieldOfView = std::tan(fieldOfView * 0.5f * DEGREES_TO_RADIANS);
    p.aspect = Aspect();
    return p;
}

Vector2 Camera::Projection::HalfExtentsAt(float distance) const {
    const float halfHeight =
        orthographic ? orthographicSize : std::max(distance, MIN_DEPTH) * tanHalfFieldOfView;
    return {halfHeight * aspect, halfHeight};
}

Vector3 Camera::Projection::WorldToViewportPoint(Vector3 world) const {
    // Undoing the camera's rotation puts the offset on its own axes, so z becomes the depth. With
    // half extents (10, 5), a view x of 5 maps to 5 / 20 + 0.5 = 0.75.
    const Vector3 view = inverseRotation * (world - position);
    const Vector2 half = HalfExtentsAt(view.z);
    return {view.x / (2.0f * half.x) + 0.5f, view.y / (2.0f * half.y) + 0.5f, view.z};
}

bool Camera::Projection::MaySee(const Bounds& b) const {
    // The test below compares extents along world x and y, which match the view only when the
    // camera is not turned.
    if (!(rotation == Quaternion::Identity())) {
        return true;
    }
    const Vector3 forward = rotation * Vector3::Forward();
    const Vector3 centre = b.Center();
    const float distance = Vector3::Dot(forward, centre - position);
    const Vector2 half = HalfExtentsAt(distance);
    const Vector3 seen = position + forward * distance;
    // Both corners share the centre's z because Intersects2D ignores z; the near and far planes
    // play no part here.
    const Bounds visible{{seen.x - half.x, seen.y - half.y, centre.z},
                         {seen.x + half.x, seen.y + half.y, centre.z}};
    return b.Intersects2D(visible);
}

Vector2 Camera::HalfExtentsAt(float distance) const {
    return TakeProjection().HalfExtentsAt(distance);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return TakeProjection().WorldToViewportPoint(world);
}

// Inverse of WorldToViewportPoint: viewport z must carry the depth, since it sets how wide a
// perspective view is there. With a half width of 10, viewport x 0.75 returns to 0.25 * 2 * 10 =
// 5.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Transform& t = GetTransform();
    const Vector2 half = HalfExtentsAt(viewport.z);
    const Vector3 view{(viewport.x - 0.5f) * 2.0f * half.x, (viewport.y - 0.5f) * 2.0f * half.y,
                       viewport.z};
    return t.Position() + t.Rotation() * view;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()),
            viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const auto w = static_cast<float>(std::max(1, PixelWidth()));
    const auto h = static_cast<float>(std::max(1, PixelHeight()));
    return {screen.x / w, screen.y / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

void Camera::Render() {
    Renderer* renderer = Renderer::Current();
    if (renderer == nullptr) {
        EngineLog::LogError("Camera '" + GetSceneObject().Name() + "' cannot render: no renderer");
        return;
    }
    renderer->RenderCamera(*this);
}

Camera* Camera::Main() {
    // The list comes sorted, so among several tagged cameras the one with the lowest depth wins.
    for (Camera* camera : AllCameras()) {
        if (camera->GetSceneObject().CompareTag(Constants::MAIN_CAMERA_TAG)) {
            return camera;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    // Sorting a copy leaves the shared list alone, and callers can enable or disable cameras while
    // walking the result.
    std::vector<Camera*> cameras = EnabledCameras();
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->depth < b->depth ||
               (a->depth == b->depth && a->enabledSequence < b->enabledSequence);
    });
    return cameras;
}

void Camera::OnEnabled() {
    // A camera enabled again gets a new number and so moves behind others of equal depth.
    enabledSequence = nextSequence++;
    EnabledCameras().push_back(this);
}

void Camera::OnDisabled() {
    std::erase(EnabledCameras(), this);
}

void Camera::OnDestroyed() {
    std::erase(EnabledCameras(), this);
}

} // namespace Engine
