#pragma once
// The one route of tutorial events: listeners by event id and listeners of every event. A
// dispatch calls the event's own listeners, then the any-event listeners, each group from the
// most recently added to the first, from a snapshot in which a listener removed meanwhile is
// skipped (and one added meanwhile waits for the next dispatch). Listeners may add and remove
// listeners while they are called.
//
// All calls come from the main thread; the lists are still guarded: the any-event list by a
// re-entrant lock held while it changes and through the any-event part of a dispatch, the id map
// by a second one held while a listener is removed from it (taken only inside the first, never
// the other way round).

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "screens/tutorial/TutorialEventData.h"

class TutorialEventDispatcher {
public:
    /// (event id, payload; null for none).
    using EventDispatchAction =
        Engine::Delegate<void(const std::string&, const TutorialEventData*)>;

    struct EventListenerData {
        std::string EventType;
        EventDispatchAction DispatchCallback;
    };

    TutorialEventDispatcher() = delete;

    /// An empty type or an empty callback is ignored; the same callback may be added twice.
    static void AddEventListener(const std::string& type, const EventDispatchAction& callback);
    /// Removes the first entry of the type with an equal callback.
    static void RemoveEventListener(const std::string& type, const EventDispatchAction& callback);
    static void AddAnyEventListener(const EventDispatchAction& callback);
    static void RemoveAnyEventListener(const EventDispatchAction& callback);
    static void DispatchEvent(const std::string& type, const TutorialEventData* payload);

    /// Forgets every listener (tests).
    static void Clear();

private:
    using Entry = std::shared_ptr<EventListenerData>;
    using AnyEntry = std::shared_ptr<EventDispatchAction>;

    static inline std::map<std::string, std::vector<Entry>> eventBinderMap;
    static inline std::vector<AnyEntry> eventAnyBinderList;
    static inline std::recursive_mutex mapLock;
    static inline std::recursive_mutex listLock;
};
