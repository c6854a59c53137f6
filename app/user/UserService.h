#pragma once

#include <string>

#include "app/user/IUserService.h"

namespace Tolv::Framework::Services::Persistence {
class ICorePersistenceService;
}

namespace Tolv::Framework::Services::User {

/// The user id (generated once and kept in the core map), the install date (written once) and
/// the new-install flag: a device on which consent was never accepted counts as a new install.
class UserService final : public IUserService {
public:
    struct Constants {
        static constexpr const char* USER_ID_KEY = "user_id_key";
        static constexpr const char* GDPR_IS_ACCEPTED = "is_accepted";
        static constexpr const char* INSTALL_DATE = "install_date";
    };

    explicit UserService(Persistence::ICorePersistenceService& corePersistence);

    void OnInit() override;
    void OnDestroy() override {}

    bool IsNewInstall() const override { return isNewInstall; }
    std::string GetUserId() override;
    void SetUserId(const std::string& id) override;
    Engine::DateTime GetInstallTime() const override { return installDate; }

    /// The id made from a GUID text: its MD5 digest read as a GUID whose first three fields are
    /// little-endian, in the 36-character form.
    static std::string UserIdFromGuidText(const std::string& guidText);

private:
    void GenerateUserId();

    Persistence::ICorePersistenceService& corePersistence;
    bool isNewInstall = false;
    std::string userId;
    Engine::DateTime installDate{};
};

} // namespace Tolv::Framework::Services::User
