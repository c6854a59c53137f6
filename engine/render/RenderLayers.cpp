/*
 * Maps layer names to numbers through one table shared by the whole program, where a name's index
 * is its layer and an empty entry is a free one. Lookups, naming and masks all search that table
 * from the front.
 */
#include "engine/render/RenderLayers.h"

#include <array>

#include "engine/core/EngineLog.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

std::array<std::string, RenderLayers::Constants::COUNT>& LayerNames() {
    static std::array<std::string, RenderLayers::Constants::COUNT> names = [] {
        std::array<std::string, RenderLayers::Constants::COUNT> initial;
        initial[RenderLayers::Constants::DEFAULT] = "Default";
        initial[RenderLayers::Constants::UI] = "UI";
        return initial;
    }();
    return names;
}

} // namespace

int RenderLayers::NameToLayer(std::string_view name) {
    const auto& names = LayerNames();
    for (int i = 0; i < Constants::COUNT; ++i) {
        // Skipping free entries keeps an empty name from matching one of them.
        if (!names[i].empty() && names[i] == name) {
            return i;
        }
    }
    return -1;
}

std::string RenderLayers::LayerToName(int layer) {
    return layer >= 0 && layer < Constants::COUNT ? LayerNames()[layer] : std::string();
}

int RenderLayers::Define(std::string_view name) {
    // Looking first keeps names unique: defining "UI" again returns 1 and takes no new entry.
    if (const int existing = NameToLayer(name); existing >= 0) {
        return existing;
    }
    auto& names = LayerNames();
    for (int i = 0; i < Constants::COUNT; ++i) {
        if (names[i].empty()) {
            names[i] = std::string(name);
            return i;
        }
    }
    EngineLog::LogError("No free render layer for \"" + std::string(name) + "\"");
    return -1;
}

std::uint32_t RenderLayers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        if (const int layer = NameToLayer(name); layer >= 0) {
            // Layer n is bit n, so "Default" and "UI" give 1 | 2 = 3; the unsigned 1 lets layer 31
            // reach the top bit.
            mask |= 1u << layer;
        }
    }
    return mask;
}

void RenderLayers::SetLayerRecursively(SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (SceneObject* child : object.Children()) {
        SetLayerRecursively(*child, layer);
    }
}

void RenderLayers::Reset() {
    auto& names = LayerNames();
    // Numbers handed out by Define become free again and may go to other names.
    names.fill({});
    names[Constants::DEFAULT] = "Default";
    names[Constants::UI] = "UI";
}

} // namespace Engine
