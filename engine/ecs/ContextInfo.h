#pragma once
// The description a context is built from: its name and, in component index order, the name and
// record type of every component kind. Printing, the save format and untyped component creation
// read it; typed code uses the index constants instead.

#include "engine/ecs/IComponent.h"

#include <string>
#include <vector>

namespace Engine::Ecs {

struct ContextInfo {
    std::string name;
    std::vector<std::string> componentNames;   // entry i names the kind of index i ("Position")
    std::vector<ComponentType> componentTypes; // entry i describes its record type; may be empty
};

} // namespace Engine::Ecs
