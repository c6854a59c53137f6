/*
 * Keeps panel entries in a plain list searched from the front, because their order is the order in
 * which the panels are shown.
 */
#include "ui_framework/layers/PanelSet.h"

#include <algorithm>

#include "ui_framework/manager/UIManager.h"

namespace Tolv::UISystem {

void PanelSet::Set(const std::string& id, PropertiesUpdate update) {
    for (Entry& entry : entries) {
        if (entry.first == id) {
            // The place is kept: setting B in A, B, C still shows B between A and C.
            entry.second = std::move(update);
            return;
        }
    }
    entries.emplace_back(id, std::move(update));
}

void PanelSet::Add(const std::string& id, PropertiesUpdate update) {
    if (Contains(id)) {
        throw DuplicateKeyError(id);
    }
    entries.emplace_back(id, std::move(update));
}

bool PanelSet::Contains(const std::string& id) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& entry) { return entry.first == id; });
}

} // namespace Tolv::UISystem
