#pragma once
// Named tutorial events and conditions. Gameplay and the screens send events by these ids with a
// payload of the event's kind; the tutorial service hears every one of them through the
// dispatcher.

#include <string>

#include "screens/tutorial/TutorialConditionData.h"
#include "screens/tutorial/TutorialEventData.h"
#include "screens/tutorial/TutorialEventDispatcher.h"

template <class T = EmptyTutorialEventData>
class TutorialEvent {
public:
    std::string id;

    TutorialEvent(const char* eventId) : id(eventId) {}            // NOLINT: made from its id
    TutorialEvent(std::string eventId) : id(std::move(eventId)) {} // NOLINT

    void SendEvent(const T& data) const { TutorialEventDispatcher::DispatchEvent(id, &data); }
    /// An empty payload of the event's kind.
    void SendEvent() const {
        const T data;
        SendEvent(data);
    }
    void AddListener(const TutorialEventDispatcher::EventDispatchAction& callback) const {
        TutorialEventDispatcher::AddEventListener(id, callback);
    }
    void RemoveListener(const TutorialEventDispatcher::EventDispatchAction& callback) const {
        TutorialEventDispatcher::RemoveEventListener(id, callback);
    }
};

template <class T>
class TutorialCondition {
public:
    std::string id;

    TutorialCondition(const char* conditionId) : id(conditionId) {} // NOLINT: made from its id
};

class TutorialEvents {
public:
    TutorialEvents() = delete;

    static inline const TutorialEvent<> GameStarted{"GameStarted"};
    static inline const TutorialEvent<PopupOpenedTutorialEventData> PopupOpened{"PopupOpened"};
    static inline const TutorialEvent<NextButtonClickedTutorialEventData> NextButtonClicked{
        "NextButtonClicked"};
    static inline const TutorialEvent<> TappedSpawnButton{"TappedSpawnButton"};
    static inline const TutorialEvent<> CompletedOrder{"CompletedOrder"};
    static inline const TutorialEvent<> UnitUpgraded{"UnitUpgraded"};
};

class TutorialConditions {
public:
    TutorialConditions() = delete;

    static inline const TutorialCondition<CanAffordCurrencyTutorialConditionData> CanAffordCurrency{
        "CanAffordCurrency"};
};
