#pragma once
// Text pieces of the component text forms ("UniqueId=abc", "GridElementPosition=(1, 2, 0)").

#include <optional>
#include <string>

#include "engine/math/Vector3Int.h"

namespace DataModel::ComponentText {

inline std::string Of(const std::string& text) {
    return text;
}
// An absent text prints as nothing.
inline std::string Of(const std::optional<std::string>& text) {
    return text.value_or(std::string());
}
inline std::string Of(const Engine::Vector3Int& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

} // namespace DataModel::ComponentText
