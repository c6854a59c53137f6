#include "app/analytics/AnalyticsSettings.h"

#include "app/settings/SettingsInstance.h"

namespace Tolv::Framework::Services::Analytics {

AnalyticsSettings* AnalyticsSettings::Instance() {
    return Core::SettingsInstance<AnalyticsSettings>::Get();
}

void AnalyticsSettings::ResetInstance() {
    Core::SettingsInstance<AnalyticsSettings>::Reset();
}

void AnalyticsSettings::ReadFields(const nlohmann::json& asset) {
    TolvSettingsObject::ReadFields(asset);
    ReadText(asset, "facebook_id", facebookId);
    ReadText(asset, "appsflyer_id", appsflyerDevKey);
    ReadText(asset, "ga_ios_game_key", gameAnalyticsIosGameKey);
    ReadText(asset, "ga_ios_secret_key", gameAnalyticsIosSecretKey);
    ReadText(asset, "ga_android_game_key", gameAnalyticsAndroidGameKey);
    ReadText(asset, "ga_android_secret_key", gameAnalyticsAndroidSecretKey);
}

} // namespace Tolv::Framework::Services::Analytics
