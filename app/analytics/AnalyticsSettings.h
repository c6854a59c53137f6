#pragma once

#include <string>
#include <string_view>

#include "app/settings/SettingsInstance.h"
#include "framework/settings/TolvSettingsObject.h"

namespace Tolv::Framework::Services::Analytics {

/// The ids and keys of the analytics back-ends ("TolvAnalyticsSettings"). They belong to a
/// deployment: the asset in the repository leaves them empty.
class AnalyticsSettings : public Core::TolvSettingsObject,
                          public Core::SingleSettingsAsset<AnalyticsSettings> {
public:
    static constexpr std::string_view path = "TolvAnalyticsSettings";

    std::string VisibleName() const override { return "Analytics"; }

    std::string facebookId;
    std::string appsflyerDevKey;
    std::string gameAnalyticsIosGameKey;
    std::string gameAnalyticsIosSecretKey;
    std::string gameAnalyticsAndroidGameKey;
    std::string gameAnalyticsAndroidSecretKey;

protected:
    void ReadFields(const nlohmann::json& asset) override;
};

} // namespace Tolv::Framework::Services::Analytics
