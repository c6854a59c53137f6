#pragma once
// The description a context is built from: its name and, in component index order, the name and
// record type of every component kind. Printing, the save format and untyped component creation
// read it; typed code uses the index constants instead.
//
// The name and type arrays are borrowed, not copied: they belong to the context's lookup table
// (static storage), which every context, matcher and the save format share, so they must outlive
// every context described with them.

#include "engine/ecs/IComponent.h"

#include <span>
#include <string>

namespace Engine::Ecs {

struct ContextInfo {
    std::string name;
    std::span<const std::string> componentNames; // entry i names the kind of index i ("Position")
    std::span<const ComponentType>
        componentTypes; // entry i describes its record type; may be empty
};

} // namespace Engine::Ecs
