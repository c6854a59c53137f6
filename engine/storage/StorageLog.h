#pragma once

#include <string>

namespace Engine {

/// Where the storage layer reports what went wrong: the engine log, at error level.
class StorageLog {
public:
    static void Error(const std::string& message);
};

} // namespace Engine
