#pragma once
// The developer console. For now it holds its log buffer: the singleton and the buffer are made
// on first use, so commands can write to the buffer before or without the console being set up.

#include <memory>
#include <string_view>

#include "dev_tools/console/TolvConsoleLogger.h"

namespace Tolv::Dev::Console {

class TolvConsole {
public:
    static constexpr std::string_view Version = "1.1.2";

    /// The console, made on first use.
    static TolvConsole& Instance();
    /// The console's log buffer, made on first use (with the console when needed). Never absent.
    static TolvConsoleLogger& Logger();

    /// Ends the console and its buffer; the next use makes new ones (tests).
    static void DestroyInstance();

    ~TolvConsole();

private:
    TolvConsole();

    std::unique_ptr<TolvConsoleLogger> logger;
};

} // namespace Tolv::Dev::Console
