/*
 * Logs the error line for a stored text that could not be read; Read calls it before returning the
 * initial value.
 */
#include "framework/persistence/StoredValue.h"

#include "framework/debug/Dbg.h"

namespace Tolv::Framework::Services::Persistence {

void StoredValue::ReportUnreadable(const std::string& key, const std::exception& error) {
    Utils::Dbg::LogError("Stored value \"" + key + "\" cannot be read (" + error.what() +
                         "); using the initial value and leaving the stored text as it is");
}

} // namespace Tolv::Framework::Services::Persistence
