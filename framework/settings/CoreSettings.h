#pragma once

#include "engine/records/FieldTable.h"
#include "framework/settings/ReadOnlyAttribute.h"
#include "framework/settings/TolvSettingsObject.h"

#include <memory>
#include <string>
#include <string_view>

namespace Tolv::Framework::Core {

/// The framework's core settings asset ("TolvCoreSettings"): identity and build number of the
/// app. The values come from the asset; the program only reads them.
class CoreSettings : public TolvSettingsObject {
public:
    static constexpr std::string_view path = "TolvCoreSettings";

    std::string VisibleName() const override { return "Core"; }
    int Priority() const override { return -1; }

    /// A new instance filled from the asset, or nullptr when there is none.
    static std::unique_ptr<CoreSettings> Load();
    /// The loaded instance, loading it at the first read; nullptr while the asset is missing
    /// (it is looked for again at the next read).
    static CoreSettings* Instance();
    /// Forgets the loaded instance (tests that switch resources).
    static void ResetInstance();

    // Shown by the authoring tools without letting them be edited (the field table marks them).
    std::string bundleId;
    std::string iosAppId;
    std::string sha1;
    std::string sha256;
    std::string buildNumber;

    TOLV_FIELDS(CoreSettings,
                TOLV_FIELD_EX(bundleId, "bundle_id",
                              Engine::FieldFlags::Default | Utils::ReadOnlyAttribute),
                TOLV_FIELD_EX(iosAppId, "ios_app_id",
                              Engine::FieldFlags::Default | Utils::ReadOnlyAttribute),
                TOLV_FIELD_EX(sha1, "sha1", Engine::FieldFlags::Default | Utils::ReadOnlyAttribute),
                TOLV_FIELD_EX(sha256, "sha256",
                              Engine::FieldFlags::Default | Utils::ReadOnlyAttribute),
                TOLV_FIELD_EX(buildNumber, "buildNumber",
                              Engine::FieldFlags::Default | Utils::ReadOnlyAttribute))

protected:
    void ReadFields(const nlohmann::json& asset) override;
};

} // namespace Tolv::Framework::Core
