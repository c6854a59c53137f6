/*
 * Builds the what() text by joining message and hint with a line break, or from the message alone
 * when the hint is empty.
 */
#include "engine/ecs/EcsException.h"

#include <utility>

namespace Engine::Ecs {

namespace {
std::string FullText(const std::string& message, const std::string& hint) {
    return hint.empty() ? message : message + "\n" + hint;
}
} // namespace

EcsException::EcsException(std::string message, std::string hint)
    : EcsException(EcsErrorKind::General, std::move(message), std::move(hint)) {
}

// The base is built before the members, so FullText reads both texts before they are moved.
EcsException::EcsException(EcsErrorKind kind, std::string message, std::string hint)
    : std::runtime_error(FullText(message, hint))
    , errorKind(kind)
    , messageText(std::move(message))
    , hintText(std::move(hint)) {
}

} // namespace Engine::Ecs
