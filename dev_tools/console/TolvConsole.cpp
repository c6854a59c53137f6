#include "dev_tools/console/TolvConsole.h"

#include "framework/debug/Dbg.h"
#include "framework/screen_utils/DevConsoleLog.h"

namespace Tolv::Dev::Console {

namespace {

std::unique_ptr<TolvConsole>& Stored() {
    static std::unique_ptr<TolvConsole> instance;
    return instance;
}

// The framework writes its console lines (the "safe_area" command) through this bridge.
const bool bridged = [] {
    Framework::Utils::DevConsoleLog::SetWriter(
        [](std::string_view line) { TolvConsole::Logger().Log(line); });
    return true;
}();

} // namespace

TolvConsole::TolvConsole() {
    // The console's namespaces, so that the log names no class for a free function in them.
    Framework::Utils::Dbg::RegisterNamespace("Dev");
    Framework::Utils::Dbg::RegisterNamespace("Console");
}
TolvConsole::~TolvConsole() = default;

TolvConsole& TolvConsole::Instance() {
    auto& stored = Stored();
    if (!stored) {
        stored.reset(new TolvConsole());
    }
    return *stored;
}

TolvConsoleLogger& TolvConsole::Logger() {
    TolvConsole& console = Instance();
    if (!console.logger) {
        console.logger = std::make_unique<TolvConsoleLogger>();
    }
    return *console.logger;
}

void TolvConsole::DestroyInstance() {
    Stored().reset();
}

} // namespace Tolv::Dev::Console
