/*
 * Keeps two static registries of delegates, one by event id and one for any event, and calls the
 * matching ones on dispatch. Entries sit behind shared pointers, so a dispatch can copy a list
 * cheaply, walk the copy backwards and check each entry against the live list just before calling
 * it.
 */
#include "screens/tutorial/TutorialEventDispatcher.h"

#include <algorithm>

namespace {

// For the shared pointers stored here equality means the same object, so a callback removed and
// added again during a dispatch counts as a new entry and is not called from the old snapshot.
template <class T>
bool Contains(const std::vector<T>& list, const T& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

} // namespace

void TutorialEventDispatcher::AddEventListener(const std::string& type,
                                               const EventDispatchAction& callback) {
    if (type.empty() || !callback) {
        return;
    }
    eventBinderMap[type].push_back(std::make_shared<EventListenerData>(type, callback));
}

void TutorialEventDispatcher::RemoveEventListener(const std::string& type,
                                                  const EventDispatchAction& callback) {
    if (type.empty()) {
        return;
    }
    const std::scoped_lock lock(mapLock);
    const auto found = eventBinderMap.find(type);
    if (found == eventBinderMap.end()) {
        return;
    }
    auto& list = found->second;
    // Delegates are compared by value, so a callback added twice needs two removals, and the older
    // entry goes first.
    const auto entry = std::find_if(
        list.begin(), list.end(), [&](const Entry& e) { return e->DispatchCallback == callback; });
    if (entry != list.end()) {
        list.erase(entry);
    }
}

void TutorialEventDispatcher::AddAnyEventListener(const EventDispatchAction& callback) {
    if (!callback) {
        return;
    }
    const std::scoped_lock lock(listLock);
    eventAnyBinderList.push_back(std::make_shared<EventDispatchAction>(callback));
}

void TutorialEventDispatcher::RemoveAnyEventListener(const EventDispatchAction& callback) {
    const std::scoped_lock lock(listLock);
    const auto entry = std::find_if(eventAnyBinderList.begin(), eventAnyBinderList.end(),
                                    [&](const AnyEntry& e) { return *e == callback; });
    if (entry != eventAnyBinderList.end()) {
        eventAnyBinderList.erase(entry);
    }
}

void TutorialEventDispatcher::DispatchEvent(const std::string& type,
                                            const TutorialEventData* payload) {
    if (!type.empty()) {
        if (const auto found = eventBinderMap.find(type);
            found != eventBinderMap.end() && !found->second.empty()) {
            // The copy keeps the iteration valid and the entries alive while listeners change the
            // list. With first, second and third added in that order, third runs first; if it
            // removes first, second still runs and first is skipped.
            const std::vector<Entry> snapshot = found->second;
            for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
                // The map's list is looked up again: a listener may have emptied or replaced it.
                const auto live = eventBinderMap.find(type);
                if (live != eventBinderMap.end() && Contains(live->second, *it)) {
                    (*it)->DispatchCallback((*it)->EventType, payload);
                }
            }
        }
    }
    // Held while the callbacks run; because the mutex is recursive, a listener on the same thread
    // can add or remove any-event listeners, or dispatch again, without deadlocking.
    const std::scoped_lock lock(listLock);
    const std::vector<AnyEntry> snapshot = eventAnyBinderList;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (Contains(eventAnyBinderList, *it)) {
            (**it)(type, payload);
        }
    }
}

// Takes listLock before mapLock, the same order as when an any-event listener removes a typed one
// during a dispatch; the reverse order could deadlock between threads.
void TutorialEventDispatcher::Clear() {
    const std::scoped_lock listGuard(listLock);
    const std::scoped_lock mapGuard(mapLock);
    eventBinderMap.clear();
    eventAnyBinderList.clear();
}
