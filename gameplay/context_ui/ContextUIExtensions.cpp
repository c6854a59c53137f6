/*
 * Keeps an owner's AssignedContextUIs list and its widget entities in step. The two are linked by
 * ids, not pointers: the widget stores the owner's UniqueId, and the list entry stores the
 * widget's. No view is touched here; ContextUISystem shows listed widgets and takes back the views
 * of those flagged Destroyed.
 */
#include "gameplay/context_ui/ContextUIExtensions.h"

#include <algorithm>
#include <stdexcept>

#include "data_model/generated/ContextsExtensions.h"
#include "engine/random/Guid.h"

using namespace DataModel;

GameEntity& ContextUIExtensions::AddContextUI(GameContext& context, GameEntity& owner,
                                              const std::string& pathToPrefab) {
    if (!owner.hasUniqueId()) {
        throw std::invalid_argument("A context UI owner needs a UniqueId: " + owner.ToString());
    }
    const std::string uid = Engine::Guid::NewGuidText();
    GameEntity* widget = context.CreateEntity();
    widget->AddContextUIObject(owner.uniqueId().id, pathToPrefab);
    widget->AddUniqueId(uid);
    std::vector<ContextUIData> list;
    if (owner.hasAssignedContextUIs()) {
        list = owner.assignedContextUIs().data;
    }
    // The same path may be listed more than once; the new GUID keeps such entries apart.
    list.push_back({pathToPrefab, uid});
    owner.ReplaceAssignedContextUIs(std::move(list));
    return *widget;
}

void ContextUIExtensions::RemoveContextUI(GameContext& context, GameEntity& owner,
                                          const std::string& pathToPrefab) {
    if (!owner.hasAssignedContextUIs()) {
        return;
    }
    std::vector<ContextUIData>& list = owner.assignedContextUIs().data;
    const auto last = std::find_if(list.rbegin(), list.rend(), [&](const ContextUIData& entry) {
        return entry.pathToPrefab == pathToPrefab;
    });
    if (last == list.rend()) {
        return;
    }
    // Copied before the erase, since `last` refers into the list. A reverse iterator's base() lies
    // one element further on, so stepping once more gives the found entry itself: removing A from
    // [A, B, A] leaves [A, B].
    const std::string uid = last->uid;
    list.erase(std::next(last).base());
    if (GameEntity* widget = ContextsExtensions::GetEntityWithUniqueId(context, uid)) {
        widget->isDestroyed(true);
    }
}

bool ContextUIExtensions::HasContextUI(const GameEntity& owner, const std::string& pathToPrefab) {
    if (!owner.hasAssignedContextUIs()) {
        return false;
    }
    const std::vector<ContextUIData>& list = owner.assignedContextUIs().data;
    return std::any_of(list.begin(), list.end(), [&](const ContextUIData& entry) {
        return entry.pathToPrefab == pathToPrefab;
    });
}
