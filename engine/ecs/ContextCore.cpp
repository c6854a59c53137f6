#include "engine/ecs/ContextCore.h"

#include "engine/ecs/EcsException.h"

#include <string>
#include <utility>

namespace Engine::Ecs::detail {

ContextCore::ContextCore(int totalComponents, ContextInfo contextInfo)
    : totalComponents_(totalComponents)
    , info_(std::move(contextInfo)) {
    if (totalComponents < 0) {
        throw EcsException(EcsErrorKind::ContextDescriptionMismatch,
                           "Context '" + info_.name +
                               "' was given a negative number of component kinds.",
                           "Pass the number of component kinds of the context's lookup table.");
    }
    const auto total = static_cast<std::size_t>(totalComponents);
    if (info_.componentNames.size() != total) {
        throw EcsException(EcsErrorKind::ContextDescriptionMismatch,
                           "Context '" + info_.name + "' has " + std::to_string(totalComponents) +
                               " component kinds but its description names " +
                               std::to_string(info_.componentNames.size()) + ".",
                           "The description needs exactly one component name per component index.");
    }
    if (!info_.componentTypes.empty() && info_.componentTypes.size() != total) {
        throw EcsException(EcsErrorKind::ContextDescriptionMismatch,
                           "Context '" + info_.name + "' has " + std::to_string(totalComponents) +
                               " component kinds but its description lists " +
                               std::to_string(info_.componentTypes.size()) + " component types.",
                           "List one component type per component index, or none at all.");
    }
    pools_.resize(total);
}

ContextCore::~ContextCore() = default;

IComponent* ContextCore::Adopt(std::unique_ptr<IComponent> component) {
    IComponent* raw = component.get();
    if (raw != nullptr) {
        owned_.push_back(std::move(component));
    }
    return raw;
}

IComponent* ContextCore::CreateComponent(int index) {
    if (IComponent* spare = Pool(index).Pop()) {
        return spare;
    }
    const auto i = static_cast<std::size_t>(index);
    if (i >= info_.componentTypes.size() || info_.componentTypes[i].create == nullptr) {
        throw EcsException(EcsErrorKind::ComponentIndexOutOfRange,
                           "Context '" + info_.name + "' cannot make a component of index " +
                               std::to_string(index) + ": its type is not described.",
                           "Describe every component type in the context's description, or use the "
                           "typed CreateComponent<T>(index).");
    }
    return Adopt(info_.componentTypes[i].create());
}

} // namespace Engine::Ecs::detail
