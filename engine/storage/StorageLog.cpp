/*
 * Writes each message to standard error, one per line.
 */
#include "engine/storage/StorageLog.h"

#include <iostream>

namespace Engine {

void StorageLog::Error(const std::string& message) {
    std::cerr << message << '\n';
}

} // namespace Engine
