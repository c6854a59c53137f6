#include "engine/ecs/ContextCore.h"

#include "engine/ecs/EcsException.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Engine::Ecs::detail {

ContextCore::ContextCore(int totalComponents, ContextInfo contextInfo)
    : componentKinds(totalComponents)
    , info(std::move(contextInfo)) {
    if (totalComponents < 0) {
        throw EcsException(EcsErrorKind::ContextDescriptionMismatch,
                           "Context '" + info.name +
                               "' was given a negative number of component kinds.",
                           "Pass the number of component kinds of the context's lookup table.");
    }
    const auto total = static_cast<std::size_t>(totalComponents);
    if (info.componentNames.size() != total) {
        throw EcsException(EcsErrorKind::ContextDescriptionMismatch,
                           "Context '" + info.name + "' has " + std::to_string(totalComponents) +
                               " component kinds but its description names " +
                               std::to_string(info.componentNames.size()) + ".",
                           "The description needs exactly one component name per component index.");
    }
    if (!info.componentTypes.empty() && info.componentTypes.size() != total) {
        throw EcsException(EcsErrorKind::ContextDescriptionMismatch,
                           "Context '" + info.name + "' has " + std::to_string(totalComponents) +
                               " component kinds but its description lists " +
                               std::to_string(info.componentTypes.size()) + " component types.",
                           "List one component type per component index, or none at all.");
    }
    indicesByName.reserve(total);
    for (std::size_t i = 0; i < total; ++i) {
        indicesByName.try_emplace(info.componentNames[i], static_cast<int>(i));
    }
    pools.resize(total);
    arenas.resize(total);
    watchers.assign(total, 0);
    rows.Configure(total * sizeof(IComponent*), alignof(IComponent*));
}

ContextCore::~ContextCore() = default;

IComponent* ContextCore::Adopt(int index, std::unique_ptr<IComponent> component) {
    return arenas[static_cast<std::size_t>(index)].Adopt(std::move(component));
}

std::size_t ContextCore::OwnedComponentCount() const noexcept {
    std::size_t count = 0;
    for (const ComponentArena& arena : arenas) {
        count += arena.Count();
    }
    return count;
}

IComponent** ContextCore::AllocateComponentRow() {
    auto** row = static_cast<IComponent**>(rows.Allocate());
    std::fill_n(row, static_cast<std::size_t>(componentKinds), nullptr);
    return row;
}

IComponent* ContextCore::CreateComponent(int index) {
    if (IComponent* spare = Pool(index).Pop()) {
        return spare;
    }
    const auto i = static_cast<std::size_t>(index);
    IComponent* made =
        i < info.componentTypes.size() ? arenas[i].Make(info.componentTypes[i]) : nullptr;
    if (made == nullptr) {
        throw EcsException(EcsErrorKind::ComponentIndexOutOfRange,
                           "Context '" + info.name + "' cannot make a component of index " +
                               std::to_string(index) + ": its type is not described.",
                           "Describe every component type in the context's description, or use the "
                           "typed CreateComponent<T>(index).");
    }
    return made;
}

} // namespace Engine::Ecs::detail
