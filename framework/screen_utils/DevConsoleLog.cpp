/*
 * Routes lines to one process-wide writer, or to the debug logger while none is set.
 */
#include "framework/screen_utils/DevConsoleLog.h"

#include <string>

#include "framework/debug/Dbg.h"

namespace Tolv::Framework::Utils {

namespace {

// Being local to the function, the writer is constructed on first use, so code running during
// static initialisation can already reach it.
DevConsoleLog::Writer& CurrentWriter() {
    static DevConsoleLog::Writer writer;
    return writer;
}

} // namespace

void DevConsoleLog::SetWriter(Writer writer) {
    CurrentWriter() = std::move(writer);
}

bool DevConsoleLog::HasWriter() {
    return static_cast<bool>(CurrentWriter());
}

void DevConsoleLog::Write(std::string_view line) {
    if (const Writer& writer = CurrentWriter()) {
        writer(line);
    } else {
        Dbg::Log(std::string(line));
    }
}

} // namespace Tolv::Framework::Utils
