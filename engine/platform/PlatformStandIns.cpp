#include "engine/platform/PlatformStandIns.h"

#include "engine/platform/AttributionSdk.h"
#include "engine/platform/BackendSdk.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/GameAnalyticsSdk.h"
#include "engine/platform/HapticsSdk.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/NotificationManager.h"
#include "engine/platform/ReviewManager.h"
#include "engine/platform/SocialSdk.h"

namespace Engine::Platform {

void PlatformStandIns::ResetAll() {
    AttributionSdk::Instance().Reset();
    BackendSdk::Instance().Reset();
    CrashReporter::Instance().Reset();
    GameAnalyticsSdk::Instance().Reset();
    HapticsSdk::Instance().Reset();
    LinkOpener::Instance().Reset();
    NotificationManager::Instance().Reset();
    ReviewManager::Instance().Reset();
    SocialSdk::Instance().Reset();
    DeviceClock::Pin(std::nullopt);
}

} // namespace Engine::Platform
