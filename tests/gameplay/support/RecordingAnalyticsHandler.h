/*
 * Turns the different analytics calls into one event shape, so tests can compare whole events or
 * count them by name. Fields that a call has no value for stay empty or zero.
 */
#pragma once
// An analytics sender for tests: keeps every economy event it is given, in order.

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/services/IAnalyticsHandlerService.h"

class RecordingAnalyticsHandler final : public IAnalyticsHandlerService {
public:
    struct Event {
        std::string name; // "econ_earn", "econ_spend", "level_up", "upgrade_unit"
        std::string currency;
        std::string type;
        // For "upgrade_unit" this holds the unit's new level instead of a currency amount, and
        // itemId holds the unit's id.
        std::int32_t amount = 0;
        std::string itemId;

        // Compares all five fields, so an expected event must match exactly.
        bool operator==(const Event&) const = default;
    };

    std::vector<Event> events;
    // Payload calls are only counted here and add nothing to the event list.
    int setPayloadsCalls = 0;

    void SendEconEarnEvent(const std::string& currency, const std::string& type,
                           std::int32_t amount, const std::string& itemId) override {
        events.push_back({"econ_earn", currency, type, amount, itemId});
    }
    void SendEconSpendEvent(const std::string& currency, const std::string& type,
                            std::int32_t amount, const std::string& itemId) override {
        events.push_back({"econ_spend", currency, type, amount, itemId});
    }
    void SetPayloads() override { ++setPayloadsCalls; }
    void SendLevelUp() override { events.push_back({"level_up", "", "", 0, ""}); }
    void SendOrderComplete(const std::string& type) override {
        events.push_back({"order_complete", "", type, 0, ""});
    }
    void SendUpgradeUnitEvent(const std::string& unitId, std::int32_t level) override {
        events.push_back({"upgrade_unit", "", "", level, unitId});
    }

    // Matches the full name and returns 0 when no such event was sent.
    int Count(const std::string& name) const {
        int count = 0;
        for (const Event& event : events) {
            count += event.name == name ? 1 : 0;
        }
        return count;
    }
    void OnInit() override {}
    void OnDestroy() override {}
};
