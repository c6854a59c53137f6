#pragma once
// The developer console's log buffer as the framework sees it. The console lives in the developer
// tools, above the framework, so it plugs its buffer in here; framework code writes its console
// lines through this and never includes the console.

#include <functional>
#include <string_view>

namespace Tolv::Framework::Utils {

class DevConsoleLog {
public:
    using Writer = std::function<void(std::string_view line)>;

    /// Installed by the console when it is part of the program. The writer is process-wide:
    /// SetWriter(nullptr) is its reset (lines go to the debug logger again), which test fixtures
    /// that install one call in TearDown.
    static void SetWriter(Writer writer);
    static bool HasWriter();
    /// Appends one line to the console's buffer; without a console the line goes to the debug
    /// logger as an information line.
    static void Write(std::string_view line);
};

} // namespace Tolv::Framework::Utils
