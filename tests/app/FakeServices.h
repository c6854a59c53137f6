/*
 * Test doubles that answer from public fields or keep what they are given: a test sets the fields,
 * runs the code under test, then reads the lists. Nothing is stored outside the object or sent on,
 * so each new instance starts from its defaults.
 */
#pragma once
// Small stand-ins of the services the analytics, A/B test and adapter tests borrow.

#include <string>
#include <utility>
#include <vector>

#include "app/analytics/IAnalyticsAdapter.h"
#include "app/analytics/IAnalyticsService.h"
#include "app/tracking/IAttService.h"
#include "app/user/IUserService.h"

namespace AppTest {

class FakeUser final : public Tolv::Framework::Services::User::IUserService {
public:
    void OnInit() override {}
    void OnDestroy() override {}
    bool IsNewInstall() const override { return newInstall; }
    std::string GetUserId() override { return userId; }
    void SetUserId(const std::string& id) override { userId = id; }
    // A default-constructed date, whatever `newInstall` says, so this double does not suit a test
    // that depends on the install time.
    Engine::DateTime GetInstallTime() const override { return {}; }

    // Starts as a first install; a test of a returning user clears it before the service's OnInit.
    bool newInstall = true;
    std::string userId = "user-1";
};

class FakeAtt final : public Tolv::Framework::Services::Att::IAttService {
public:
    void OnInit() override {}
    void OnDestroy() override {}
    Tolv::Framework::Services::Att::AttStatus GetAuthorizationTrackingStatus() const override {
        return status;
    }
    Tolv::Framework::Services::Att::AttStatus status =
        Tolv::Framework::Services::Att::AttStatus::AUTHORIZED;
};

/// An event as an adapter or the analytics service received it.
struct SentEvent {
    std::string name;
    Tolv::Framework::Services::Analytics::AnalyticsEventData data;
};

class RecordingAdapter final : public Tolv::Framework::Services::Analytics::IAnalyticsAdapter {
public:
    // Counted, not flagged, so that a repeated initialisation shows.
    void Initialize() override { ++initialized; }
    void TrackCustomEvent(
        const std::string& eventName,
        const Tolv::Framework::Services::Analytics::AnalyticsEventData& eventData) override {
        // Stores a copy, so the record stays as it was at this call even if the caller changes its
        // data afterwards.
        events.push_back({eventName, eventData});
    }
    void TrackMMPEvent(const std::string& eventName) override { mmpEvents.push_back(eventName); }

    int initialized = 0;
    std::vector<SentEvent> events;
    std::vector<std::string> mmpEvents;
};

/// Records events and payload registrations without completing anything.
class RecordingAnalytics final : public Tolv::Framework::Services::Analytics::IAnalyticsService {
public:
    void OnInit() override {}
    void OnDestroy() override {}
    using IAnalyticsService::TrackCustomEvent;
    // The data arrives by mutable reference but is left alone: no payload is merged in, and the
    // record shows just what the caller supplied.
    void
    TrackCustomEvent(const std::string& eventName,
                     Tolv::Framework::Services::Analytics::AnalyticsEventData& eventData) override {
        events.push_back({eventName, eventData});
    }
    void TrackMMPEvent(const std::string&) override {}
    void AddToPayload(const std::string& key, PayloadProvider provider) override {
        // Keeps registration order and repeated keys, and does not call the provider; a test calls
        // it when it wants the value.
        payload.emplace_back(key, std::move(provider));
    }
    // Suits only code that does not need the settings from the analytics service.
    const Tolv::Framework::Services::Analytics::AnalyticsSettings* GetSettings() const override {
        return nullptr;
    }
    std::int32_t GetSessionIndex() const override { return sessionIndex; }

    std::int32_t sessionIndex = 1;
    std::vector<SentEvent> events;
    std::vector<std::pair<std::string, PayloadProvider>> payload;
};

} // namespace AppTest
