/*
 * Fills the back-end ids and keys from a JSON asset, after the base class has read its own fields.
 */
#include "app/analytics/AnalyticsSettings.h"

namespace Tolv::Framework::Services::Analytics {

void AnalyticsSettings::ReadFields(const nlohmann::json& asset) {
    TolvSettingsObject::ReadFields(asset);
    // The asset's key names are independent of the members: "appsflyer_id" fills appsflyerDevKey.
    ReadText(asset, "facebook_id", facebookId);
    ReadText(asset, "appsflyer_id", appsflyerDevKey);
    ReadText(asset, "ga_ios_game_key", gameAnalyticsIosGameKey);
    ReadText(asset, "ga_ios_secret_key", gameAnalyticsIosSecretKey);
    ReadText(asset, "ga_android_game_key", gameAnalyticsAndroidGameKey);
    ReadText(asset, "ga_android_secret_key", gameAnalyticsAndroidSecretKey);
}

} // namespace Tolv::Framework::Services::Analytics
