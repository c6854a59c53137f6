#pragma once
// The name of a scene object. Copies of an object share its name's one text (a board's hundreds of
// thousands of copies of a few templates name their parts alike), counted as the life tokens are
// (see CountedRef). Setting a name gives the object a text of its own; the other holders keep
// theirs.

#include <string>
#include <utility>

#include "engine/scene/CountedRef.h"

namespace Engine {

class SharedName {
public:
    /// The name every object gets when none is given.
    static constexpr const char* DEFAULT = "SceneObject";

    SharedName() : text(Default()) {}
    explicit SharedName(std::string value)
        : text(value == DEFAULT ? Default() : Held::Make(std::move(value))) {}

    const std::string& Text() const { return *text; }

private:
    using Held = CountedRef<std::string>;

    // Never freed: objects destroyed during static destruction may still read their name.
    static const Held& Default() {
        static const Held* shared = new Held(Held::Make(DEFAULT));
        return *shared;
    }

    Held text;
};

} // namespace Engine
