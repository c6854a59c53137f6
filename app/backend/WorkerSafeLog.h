#pragma once
// Log lines of the back-end services, which also run on the readiness worker thread. On the main
// thread they are ordinary Dbg lines; on another thread the frame number (main-thread state) is
// left out and the line goes straight to the engine log hub, which hands it to the main thread.

#include <string>

#include "engine/core/EngineLog.h"
#include "framework/debug/Dbg.h"

namespace Tolv::Framework::Services::Backend {

class WorkerSafeLog {
public:
    static void Info(const std::string& bracketedClass, const std::string& message) {
        if (!Utils::Dbg::IsLoggable()) {
            return;
        }
        Write(Engine::LogLevel::Log, bracketedClass, message);
    }
    static void Error(const std::string& bracketedClass, const std::string& message) {
        Write(Engine::LogLevel::Error, bracketedClass, message);
    }

private:
    static void Write(Engine::LogLevel level, const std::string& bracketedClass,
                      const std::string& message) {
        if (Engine::EngineLog::IsMainThread()) {
            Engine::EngineLog::Write(level, Utils::Dbg::FormatLine(bracketedClass, message));
        } else {
            Engine::EngineLog::Write(level, "[worker] " + bracketedClass + message);
        }
    }
};

} // namespace Tolv::Framework::Services::Backend
