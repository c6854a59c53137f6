#pragma once

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "app/backend/FirebaseService.h"
#include "app/backend/IErrorReportingService.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Subscription.h"

namespace Tolv::Framework::Services::Backend {

/// Reports to the crash reporter once the back-end is ready: stamps the start time, writes log
/// lines and non-fatal exceptions, and watches the engine log so that the first exception of a
/// run is recorded with its text and stack trace and every one is counted.
class CrashlyticsService final : public IErrorReportingService {
public:
    /// An exception with a message and a stack trace text of its own.
    class CustomException : public std::runtime_error {
    public:
        CustomException(const std::string& message, std::string stackTrace)
            : std::runtime_error(message)
            , trace(std::move(stackTrace)) {}
        const std::string& StackTrace() const { return trace; }

    private:
        std::string trace;
    };

    explicit CrashlyticsService(FirebaseService& firebaseService);
    ~CrashlyticsService() override;

    void OnInit() override {}
    void OnDestroy() override {}

    void Log(const std::string& message, const Keys* keys) override;
    void Exception(const std::exception& exception, const Keys* keys) override;
    void Exception(const std::string& exception, const Keys* keys) override;

    std::int32_t ExceptionCount() const { return noOfExceptions; }

    /// A UTC instant as a file time: 100-nanosecond intervals since 1601-01-01, in decimal.
    static std::string FileTime(Engine::DateTime instant);
    /// The current stack trace, from the first line (from the third on) that is not empty and not
    /// inside this service; without one, all but the first two lines.
    static std::string GetStackTrace();
    /// The same of a stack trace text taken before.
    static std::string GetStackTrace(const std::string& stackTrace);

private:
    void OnReady();
    void OnLogMessage(const Engine::LogEntry& entry);
    void StampKeys(const Keys* keys);
    static std::string KeysText(const Keys* keys);

    FirebaseService& firebaseService;
    FirebaseService::HandlerId readyHandler = 0;
    std::atomic<std::int32_t> noOfExceptions{0};
    Engine::Subscription logSubscription;
};

} // namespace Tolv::Framework::Services::Backend
