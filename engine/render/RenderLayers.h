#pragma once
// Named render layers: each scene object carries one (SceneObject::Layer), and a camera draws the
// layers of its culling mask. "Default" is layer 0 and "UI" layer 1; more can be named, up to 32.

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class SceneObject;

class RenderLayers {
public:
    class Constants {
    public:
        static constexpr int DEFAULT = 0;
        static constexpr int UI = 1;
        static constexpr int COUNT = 32;
        static constexpr std::uint32_t EVERYTHING = 0xFFFFFFFFu;
        static constexpr std::uint32_t NOTHING = 0u;
    };

    /// The layer of a name, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or "" for an unnamed or invalid one.
    static std::string LayerToName(int layer);
    /// Names a free layer (or returns the layer already of that name); -1 when all are taken.
    static int Define(std::string_view name);
    /// The mask of the named layers (unknown names are left out).
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static bool InMask(std::uint32_t mask, int layer) {
        return layer >= 0 && layer < Constants::COUNT && (mask & (1u << layer)) != 0;
    }
    /// Gives the object and everything below it the layer.
    static void SetLayerRecursively(SceneObject& object, int layer);
    /// Back to the two built-in names.
    static void Reset();
};

} // namespace Engine
