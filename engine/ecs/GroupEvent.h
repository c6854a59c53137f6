#pragma once
// Which group changes a collector records: entities joining (a replace while matching counts as
// joining), entities leaving, or both.

namespace Engine::Ecs {

enum class GroupEvent {
    Added,
    Removed,
    AddedOrRemoved,
};

} // namespace Engine::Ecs
