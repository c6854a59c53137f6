/*
 * Fills the consent settings from their JSON asset, the base class's fields first and then the
 * three texts.
 */
#include "app/consent/GdprSettings.h"

namespace Tolv::Framework::Services::Gdpr {

void GdprSettings::ReadFields(const nlohmann::json& asset) {
    TolvSettingsObject::ReadFields(asset);
    ReadText(asset, "menu_template", menuTemplate);
    ReadText(asset, "privacy_link", privacyLink);
    ReadText(asset, "terms_of_service_link", termsOfServiceLink);
}

} // namespace Tolv::Framework::Services::Gdpr
