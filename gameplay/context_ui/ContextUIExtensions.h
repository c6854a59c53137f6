#pragma once
// Assigning world-anchored UI widgets to a Game entity (the owner, which has a UniqueId). Each
// widget is a Game entity of its own naming the owner and the widget template.

#include <string>

#include "data_model/generated/Game/GameContext.h"

class ContextUIExtensions {
public:
    ContextUIExtensions() = delete;

    // A new widget entity (ContextUIObject, a new GUID as UniqueId), listed in the owner's
    // AssignedContextUIs (replaced, or added with a new list). The owner needs a UniqueId.
    static DataModel::GameEntity& AddContextUI(DataModel::GameContext& context,
                                               DataModel::GameEntity& owner,
                                               const std::string& pathToPrefab);
    // Removes the last entry with the path from the owner's list (in place) and flags its widget
    // entity Destroyed; at most one per call.
    static void RemoveContextUI(DataModel::GameContext& context, DataModel::GameEntity& owner,
                                const std::string& pathToPrefab);
    static bool HasContextUI(const DataModel::GameEntity& owner, const std::string& pathToPrefab);
};
