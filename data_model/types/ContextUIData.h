#pragma once
// One world-anchored UI element attached to a Game entity, held in the list of its
// AssignedContextUIs component (AssignedContextUIsComponent::ContextUIData).

#include <string>

#include "engine/records/FieldTable.h"

namespace DataModel {

struct ContextUIData {
    std::string pathToPrefab; // resource path of the element's UI template
    std::string uid;          // unique id of the element's Game entity

    bool operator==(const ContextUIData&) const = default;

    TOLV_FIELDS(ContextUIData, TOLV_FIELD(pathToPrefab), TOLV_FIELD(uid))
};

} // namespace DataModel
