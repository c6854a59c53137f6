#pragma once
// The tags a game defines for its scene objects, and the lookup of loaded objects by tag.
// "Untagged" and "MainCamera" are always defined; a game defines its own before it looks them up.
// Looking up a tag that was never defined is a mistake in the game's set-up and throws.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class SceneObject;

class UndefinedTagError : public std::invalid_argument {
public:
    explicit UndefinedTagError(const std::string& tag)
        : std::invalid_argument("Tag: " + tag + " is not defined.") {}
};

class SceneTags {
public:
    SceneTags() = delete;

    /// Adds a tag to the defined ones; an empty tag or one defined already changes nothing.
    static void Define(std::string_view tag);
    static bool IsDefined(std::string_view tag);

    /// The first active object with the tag in the loaded scenes (in load order, then the scene
    /// kept across loads; depth first within each), or null when none carries it. Throws
    /// UndefinedTagError for a tag that is not defined.
    static SceneObject* FindWithTag(std::string_view tag);
    /// Every active object with the tag, in the same order.
    static std::vector<SceneObject*> FindAllWithTag(std::string_view tag);

    /// Back to the built-in tags only (tests).
    static void Reset();
};

} // namespace Engine
