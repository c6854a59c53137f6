#pragma once
// What a preview asks for: the template to picture (a resource path) and the picture's size in
// pixels.

#include <string>

#include "engine/math/Vector2Int.h"

struct PrefabPreviewDefinition {
    std::string prefabPath;
    Engine::Vector2Int size;
};

/// Comparisons of picture sizes.
class VectorExtensions {
public:
    VectorExtensions() = delete;

    /// True when a is wider or taller than b, or the same size.
    static bool IsBiggerOrEqual(Engine::Vector2Int a, Engine::Vector2Int b) {
        return a.x > b.x || a.y > b.y || (a.x == b.x && a.y == b.y);
    }
};
