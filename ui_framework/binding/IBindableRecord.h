#pragma once
// A record whose public fields binders can read by name ("Properties.<field>" of a frame).

#include <string_view>

#include "engine/records/FieldTable.h"

namespace Tolv::UISystem::Binding {

/// A field of one record: the accessor and the record it applies to (null when not found).
struct FieldRef {
    const Engine::FieldAccessor* field = nullptr;
    void* record = nullptr;
    explicit operator bool() const { return field != nullptr; }
};

class IBindableRecord {
public:
    virtual ~IBindableRecord() = default;
    /// A public field by name, declared by the record's type or inherited.
    virtual FieldRef FindField(std::string_view) { return {}; }
};

} // namespace Tolv::UISystem::Binding
