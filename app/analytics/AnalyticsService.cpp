/*
 * Sends each custom event in a fixed sequence: missing payload values are filled in, the adapters
 * receive the completed map, and then the event index advances. Payload providers run at send
 * time, so they report the state of that moment. OnInit prepares the adapters and the first
 * payload values before it sends anything, and creates the session manager last.
 */
#include "app/analytics/AnalyticsService.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "app/analytics/AnalyticsSettings.h"
#include "app/tracking/IAttService.h"
#include "app/user/IUserService.h"
#include "framework/debug/Dbg.h"
#include "framework/debug/LogColor.h"
#include "framework/persistence/ICorePersistenceService.h"
#include "framework/settings/CoreSettings.h"

namespace Tolv::Framework::Services::Analytics {

using Utils::Dbg;
using Utils::LogColor;

namespace {

// The whole text must be a decimal number that fits 32 bits: "120" gives 120, while "1.2.0" stops
// at the first point and gives 0. Missing settings and an empty text give 0 too.
std::int32_t BuildNumber() {
    const Core::CoreSettings* core = Core::CoreSettings::Instance();
    if (core == nullptr) {
        return 0;
    }
    const std::string& text = core->buildNumber;
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return 0;
    }
    return value;
}

} // namespace

AnalyticsService::AnalyticsService(Persistence::ICorePersistenceService& persistence,
                                   User::IUserService& user, Att::IAttService& att,
                                   MainLoop::IMainLoopService& mainLoop,
                                   std::vector<std::unique_ptr<IAnalyticsAdapter>> adapterList)
    : adapters(std::move(adapterList))
    , corePersistence(persistence)
    , userService(user)
    , attService(att)
    , mainLoopService(mainLoop) {
    eventIndex = corePersistence.Get<std::int32_t>(Constants::EVENT_INDEX, 1);
    settings = AnalyticsSettings::Instance();
    if (settings == nullptr) {
        Dbg::LogError("Could not find Tolv Analytics Settings at Resources/TolvAnalyticsSettings");
    }
}

AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::OnInit() {
    // Adapters come first because "install" and possibly "login" are sent before this method ends.
    for (const auto& adapter : adapters) {
        adapter->Initialize();
    }
    const std::int32_t buildNumber = BuildNumber();
    // The build number is captured once by value; the three providers after it read their source
    // again for each event.
    AddToPayload("build_no", [buildNumber] { return AnalyticsValue(buildNumber); });
    AddToPayload("user_id", [this] { return TextValue(userService.GetUserId()); });
    AddToPayload("att_status", [this] {
        return TextValue(
            std::string(Att::AttStatusName(attService.GetAuthorizationTrackingStatus())));
    });
    AddToPayload(Constants::EVENT_INDEX, [this] { return AnalyticsValue(eventIndex); });
    // Sent before the session manager exists, so "install" carries no session values.
    if (userService.IsNewInstall()) {
        TrackCustomEvent(Constants::INSTALL_EVENT);
    }
    // The constructor may send "login" while this pointer is still null. GetSessionIndex returns 0
    // during that call, but the payload reads the index from the manager itself.
    sessionManager = std::make_unique<SessionManager>(corePersistence, *this, mainLoopService);
}

void AnalyticsService::OnDestroy() {
    if (sessionManager) {
        sessionManager->OnDestroy();
    }
}

void AnalyticsService::AddToPayload(const std::string& key, PayloadProvider provider) {
    const bool known = std::any_of(payloadData.begin(), payloadData.end(),
                                   [&](const auto& entry) { return entry.first == key; });
    // An empty provider is refused because calling an empty std::function throws.
    if (known || !provider) {
        return;
    }
    // The provider runs here once, whether or not logging is on, so it must already be callable
    // when it is registered.
    Dbg::Log("Payload added=> [" + key + " " + ToText(provider()) + "]", LogColor::DEEP_SKY_BLUE);
    payloadData.emplace_back(key, std::move(provider));
}

void AnalyticsService::TrackCustomEvent(const std::string& eventName,
                                        AnalyticsEventData& eventData) {
    for (const auto& [key, provider] : payloadData) {
        // A value set by the caller wins over the payload. A text without a value counts as
        // present and is not filled in.
        if (!eventData.Contains(key)) {
            eventData.Set(key, provider());
        }
    }
    for (const auto& adapter : adapters) {
        adapter->TrackCustomEvent(eventName, eventData);
    }
    // Advancing after the adapters have run means the first event carries index 1 and the next one
    // 2.
    IncreaseEventIndex();
    if (Dbg::IsLoggable()) {
        std::string parameters;
        for (const auto& [key, value] : eventData) {
            if (!parameters.empty()) {
                parameters += ", ";
            }
            parameters += "{" + key + " : " + ToText(value) + "}";
        }
        Dbg::Log("Send Custom => [Name : " + eventName + "] ,[Parameters: " + parameters + "]",
                 LogColor::DEEP_SKY_BLUE);
    }
}

void AnalyticsService::TrackMMPEvent(const std::string& eventName) {
    for (const auto& adapter : adapters) {
        adapter->TrackMMPEvent(eventName);
    }
    Dbg::Log("Send MMP => [Name : " + eventName + "]", LogColor::DEEP_SKY_BLUE);
}

std::int32_t AnalyticsService::GetSessionIndex() const {
    return sessionManager ? sessionManager->GetSessionIndex() : 0;
}

void AnalyticsService::IncreaseEventIndex() {
    // At the limit the index stays put instead of overflowing, and later events share it.
    if (eventIndex == INT32_MAX) {
        return;
    }
    ++eventIndex;
    corePersistence.Set(Constants::EVENT_INDEX, eventIndex);
}

} // namespace Tolv::Framework::Services::Analytics
