/*
 * Passes log lines, keys and non-fatal exceptions to the crash reporter and echoes them to the
 * engine log. The constructor only leaves a ready handler with the back-end service; when that
 * runs, it stamps the start time and subscribes to the engine log. From then on, exception entries
 * are counted and the first one is sent through the same Log and Exception methods that callers
 * use.
 */
#include "app/backend/CrashlyticsService.h"

#include <chrono>
#include <sstream>
#include <vector>

#include "app/backend/WorkerSafeLog.h"
#include "engine/core/EngineLog.h"
#include "engine/core/StackTrace.h"
#include "engine/platform/CrashReporter.h"
#include "framework/debug/Dbg.h"
#include "framework/services/ServiceLocator.h"

namespace Tolv::Framework::Services::Backend {

using Engine::Platform::CrashReporter;
using Utils::Dbg;

namespace {

std::string NowAsFileTime() {
    return CrashlyticsService::FileTime(std::chrono::system_clock::now());
}

} // namespace

CrashlyticsService::CrashlyticsService(FirebaseService& firebase) : firebaseService(firebase) {
    // If the back-end is ready already, the handler runs inside this call, before readyHandler has
    // its id. The lambda holds this, so the destructor has to remove it.
    readyHandler = firebaseService.OnReady([this](FirebaseService&) { OnReady(); });
}

CrashlyticsService::~CrashlyticsService() {
    // Waits for a ready call under way on the worker thread, so none runs after this.
    firebaseService.RemoveOnReady(readyHandler);
    // Comes after the removal because a late OnReady would assign a new subscription over the
    // cleared one.
    logSubscription = Engine::Subscription();
}

void CrashlyticsService::OnReady() {
    CrashReporter::Instance().SetCustomKey("init_timestamp", NowAsFileTime());
    Log("App initialized", nullptr);
    // Lines reach the hook on the main thread, so the exception count is only touched there.
    logSubscription = Engine::EngineLog::Subscribe(
        [this](const Engine::LogEntry& entry) { OnLogMessage(entry); });
}

void CrashlyticsService::OnLogMessage(const Engine::LogEntry& entry) {
    if (entry.level != Engine::LogLevel::Exception) {
        return;
    }
    // The count goes up before anything is reported, so an exception entry written while the first
    // is being reported sees 2 or more and does not start a second report.
    const std::int32_t count = ++noOfExceptions;
    CrashReporter::Instance().SetCustomKey("numberOfExceptions", std::to_string(count));
    if (count == 1) {
        Log("First exception in session.\nLog: " + entry.message +
                "\nStacktrace: " + entry.stackTrace,
            nullptr);
        Exception("First exception in session.\nLog: " + entry.message +
                      " | Stacktrace: " + entry.stackTrace,
                  static_cast<const Keys*>(nullptr));
    }
}

// Called before each log line or exception is sent, so the keys are set by the time the reporter
// receives it. Null keys still refresh the timestamp.
void CrashlyticsService::StampKeys(const Keys* keys) {
    CrashReporter::Instance().SetCustomKey("last_timestamp", NowAsFileTime());
    if (keys != nullptr) {
        for (const auto& [key, value] : *keys) {
            CrashReporter::Instance().SetCustomKey(key, value);
        }
    }
}

// Each pair starts with a line break, in key order: a=1 and b=2 give a break, a=1, a break, b=2.
// Null or empty keys give an empty text.
std::string CrashlyticsService::KeysText(const Keys* keys) {
    std::string text;
    if (keys != nullptr) {
        for (const auto& [key, value] : *keys) {
            text += "\n" + key + "=" + value;
        }
    }
    return text;
}

void CrashlyticsService::Log(const std::string& message, const Keys* keys) {
    StampKeys(keys);
    CrashReporter::Instance().Log(message);
    // The first line is written on the readiness worker thread.
    WorkerSafeLog::Info("[CrashlyticsService]", message + "\nKeys:\n" + KeysText(keys));
}

void CrashlyticsService::Exception(const std::string& exception, const Keys* keys) {
    StampKeys(keys);
    const std::string stackTrace = GetStackTrace();
    const CustomException custom(exception, stackTrace);
    CrashReporter::Instance().RecordException("CustomException", custom.what(),
                                              custom.StackTrace());
    Dbg::LogError(exception + "\nStackTrace:\n" + stackTrace + "\nKeys:\n" + KeysText(keys));
}

void CrashlyticsService::Exception(const std::exception& exception, const Keys* keys) {
    StampKeys(keys);
    // typeid on the reference yields the thrown object's dynamic type, not std::exception. A
    // std::exception carries no trace, so an empty one is recorded.
    const std::string type = ServiceLocator::TypeName(typeid(exception));
    CrashReporter::Instance().RecordException(type, exception.what(), "");
    Dbg::LogError(type + ": " + exception.what() + "\nKeys:\n" + KeysText(keys));
}

std::string CrashlyticsService::FileTime(Engine::DateTime instant) {
    // 1601-01-01 lies 11644473600 s before the system clock's epoch of 1970-01-01.
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    constexpr std::int64_t EPOCH_OFFSET_TICKS = 116444736000000000LL;
    // The cast drops anything finer than 100 ns. One second after 1970-01-01 is 10000000 ticks,
    // which gives 116444736010000000.
    const auto ticks = std::chrono::duration_cast<Ticks>(instant.time_since_epoch()).count();
    return std::to_string(ticks + EPOCH_OFFSET_TICKS);
}

std::string CrashlyticsService::GetStackTrace() {
    return GetStackTrace(Engine::StackTrace::Capture());
}

std::string CrashlyticsService::GetStackTrace(const std::string& stackTrace) {
    std::vector<std::string> lines;
    std::stringstream in(stackTrace);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    // The fallback when no line qualifies. With two lines or fewer it equals the line count, so
    // the result is empty.
    std::size_t first = std::min<std::size_t>(2, lines.size());
    // Only the start is searched for; later lines naming the service are kept. With five lines
    // where the third names the service and the fourth is empty, first becomes 4 and only the
    // fifth remains.
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (!lines[i].empty() && lines[i].find("CrashlyticsService") == std::string::npos) {
            first = i;
            break;
        }
    }
    std::string kept;
    for (std::size_t i = first; i < lines.size(); ++i) {
        if (!kept.empty()) {
            kept += "\n";
        }
        kept += lines[i];
    }
    return kept;
}

} // namespace Tolv::Framework::Services::Backend
