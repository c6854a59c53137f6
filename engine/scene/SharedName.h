#pragma once
// The name of a scene object. Copies of an object share its name's one text (a board's hundreds of
// thousands of copies of a few templates name their parts alike), counted by hand as the life
// tokens are: the scene and its objects belong to the main thread. Setting a name gives the
// object a text of its own; the other holders keep theirs.

#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "engine/scene/ObjectMemory.h"

namespace Engine {

class SharedName {
public:
    /// The name every object gets when none is given.
    static constexpr const char* DEFAULT = "SceneObject";

    SharedName() : text(&Default()) { ++text->holders; }
    explicit SharedName(std::string value) {
        if (value == DEFAULT) {
            text = &Default();
            ++text->holders;
            return;
        }
        text =
            ::new (ObjectMemory::Allocate(sizeof(Held), alignof(Held))) Held{1, std::move(value)};
    }
    SharedName(const SharedName& other) noexcept : text(other.text) { ++text->holders; }
    SharedName& operator=(const SharedName& other) noexcept {
        ++other.text->holders;
        Drop();
        text = other.text;
        return *this;
    }
    ~SharedName() { Drop(); }

    const std::string& Text() const { return text->value; }

private:
    struct Held {
        std::uint32_t holders;
        std::string value;
    };

    // Never freed: objects destroyed during static destruction may still read their name.
    static Held& Default() {
        static Held* shared = new Held{1, DEFAULT};
        return *shared;
    }

    void Drop() noexcept {
        if (--text->holders == 0) {
            text->~Held();
            ObjectMemory::Release(text, sizeof(Held), alignof(Held));
        }
    }

    Held* text;
};

} // namespace Engine
