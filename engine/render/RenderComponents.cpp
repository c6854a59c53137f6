/*
 * Ties the JSON keys of the drawing components to their members through the one ComponentRegistry
 * instance. Plain values bind straight to a member pointer, while a key whose JSON form differs
 * from the member gets a function that converts it first. Those functions do not reject a value of
 * the wrong kind for a sprite name, clear flag or bold switch, but fall back to a default.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

namespace {

// A channel left out reads as 1, so {} is opaque white and {"r": 0.5} gives (0.5, 1, 1, 1). Values
// are passed on without clamping.
Color ReadColor(const Json& json) {
    Color c;
    c.r = json.value("r", 1.0f);
    c.g = json.value("g", 1.0f);
    c.b = json.value("b", 1.0f);
    c.a = json.value("a", 1.0f);
    return c;
}

} // namespace

void RenderComponents::Register() {
    auto& registry = ComponentRegistry::Instance();

    auto camera = registry.Register<Camera>("Camera");
    camera.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("depth", &Camera::depth)
        .Field("clearFlags",
               std::function<void(Camera&, const Json&)>([](Camera& c, const Json& v) {
                   // Just the exact string "Nothing" turns clearing off; another spelling, or a
                   // value that is no string, means SolidColor. The is_string test comes first so
                   // that get<std::string> is not asked of a number.
                   c.clearFlags = v.is_string() && v.get<std::string>() == "Nothing"
                                      ? Camera::ClearFlags::Nothing
                                      : Camera::ClearFlags::SolidColor;
               }))
        .Field("cullingMask", &Camera::cullingMask)
        .Field("backgroundColor",
               std::function<void(Camera&, const Json&)>(
                   [](Camera& c, const Json& v) { c.backgroundColor = ReadColor(v); }));

    auto sprite = registry.Register<SpriteRenderer>("SpriteRenderer");
    RegisterSortingFields(sprite);
    sprite
        .Field(
            "sprite",
            std::function<void(SpriteRenderer&, const Json&)>([](SpriteRenderer& r, const Json& v) {
                // A value that is no string, null included, takes the sprite away.
                r.sprite = v.is_string() ? SpriteAtlas::FindSprite(v.get<std::string>()) : nullptr;
            }))
        .Field("color", std::function<void(SpriteRenderer&, const Json&)>(
                            [](SpriteRenderer& r, const Json& v) { r.color = ReadColor(v); }))
        .Field("size", std::function<void(SpriteRenderer&, const Json&)>(
                           [](SpriteRenderer& r, const Json& v) {
                               // The size reaches the renderer through DrawAtSize and not as a
                               // plain store, unlike flipX and flipY below.
                               Vector2 size;
                               FromJson(v, size);
                               r.DrawAtSize(size);
                           }))
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);

    // A group has no keys of its own beyond the sorting fields it shares with sprites and text.
    auto group = registry.Register<SortingGroup>("SortingGroup");
    RegisterSortingFields(group);

    auto text = registry.Register<WorldText>("WorldText");
    RegisterSortingFields(text);
    text.Field("text", &WorldText::text)
        .Field("fontSize", &WorldText::fontSize)
        .Field("maxWidth", &WorldText::maxWidth)
        .Field("color", std::function<void(WorldText&, const Json&)>(
                            [](WorldText& t, const Json& v) { t.color = ReadColor(v); }))
        .Field("bold",
               std::function<void(WorldText&, const Json&)>([](WorldText& t, const Json& v) {
                   // Only a JSON true gives bold: 1 or "true" ends up Regular.
                   t.fontStyle =
                       v.is_boolean() && v.get<bool>() ? FontStyle::Bold : FontStyle::Regular;
               }));

    TrailRenderer::RegisterType();
    ParticleSystem::RegisterType();
}

} // namespace Engine
