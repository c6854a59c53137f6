#pragma once
// A group of systems that runs its members' initialise, execute, cleanup and tear-down steps in
// the order they were added. Every group of the game is one: the event and cleanup features of
// the data model, the gameplay groups and the root group. A name may be given for the reader of
// the code; it is not kept.

#include <string_view>

#include "engine/ecs/Systems.h"

namespace DataModel {

class Feature : public Engine::Ecs::Systems {
public:
    Feature() = default;
    explicit Feature(std::string_view /*name*/) {}
};

} // namespace DataModel
