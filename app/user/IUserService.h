#pragma once

#include <string>

#include "engine/records/Json.h"
#include "framework/services/IService.h"

namespace Tolv::Framework::Services::User {

/// The device's user: its id, its install date and whether this start counts as a new install.
class IUserService : public IService {
public:
    virtual bool IsNewInstall() const = 0;
    virtual std::string GetUserId() = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual Engine::DateTime GetInstallTime() const = 0;
};

} // namespace Tolv::Framework::Services::User
