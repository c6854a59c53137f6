#pragma once

#include <exception>
#include <map>
#include <string>

#include "framework/services/IService.h"

namespace Tolv::Framework::Services::Backend {

/// Log lines, custom keys and non-fatal exceptions for the crash reporter.
class IErrorReportingService : public IService {
public:
    using Keys = std::map<std::string, std::string>;

    virtual void Log(const std::string& message, const Keys* keys) = 0;
    virtual void Exception(const std::exception& exception, const Keys* keys) = 0;
    virtual void Exception(const std::string& exception, const Keys* keys) = 0;
};

} // namespace Tolv::Framework::Services::Backend
