/*
 * Resets or wipes the whole set of platform singletons through two calls that work as a pair: the
 * one that deletes the files also switches file writing off, and the other switches it back on.
 */
#include "engine/platform/PlatformStandIns.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/CallRecorder.h"
#include "engine/storage/DataFolder.h"

#include "engine/platform/AttributionSdk.h"
#include "engine/platform/BackendSdk.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/GameAnalyticsSdk.h"
#include "engine/platform/HapticsSdk.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/NotificationManager.h"
#include "engine/platform/ReviewManager.h"
#include "engine/platform/ShareSheet.h"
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
    ShareSheet::Instance().Reset();
    SocialSdk::Instance().Reset();
    DeviceClock::Pin(std::nullopt);
    CallRecorder::SetFileWriting(true);
}

bool PlatformStandIns::DeleteStoredFiles() {
    // Writing goes off before the folder is removed, so calls recorded afterwards do not bring it
    // back.
    CallRecorder::SetFileWriting(false);
    NotificationManager::Instance().ForgetSchedule();
    std::error_code code;
    // The error_code overload reports a failure instead of throwing. A folder that does not exist
    // is no error, so the answer is then true.
    std::filesystem::remove_all(DataFolder::Path() / CallRecorder::Constants::FOLDER, code);
    return !code;
}

} // namespace Engine::Platform
