#include "app/consent/GdprSettings.h"

#include "app/settings/SettingsInstance.h"

namespace Tolv::Framework::Services::Gdpr {

GdprSettings* GdprSettings::Instance() {
    return Core::SettingsInstance<GdprSettings>::Get();
}

void GdprSettings::ResetInstance() {
    Core::SettingsInstance<GdprSettings>::Reset();
}

void GdprSettings::ReadFields(const nlohmann::json& asset) {
    TolvSettingsObject::ReadFields(asset);
    ReadText(asset, "menu_template", menuTemplate);
    ReadText(asset, "privacy_link", privacyLink);
    ReadText(asset, "terms_of_service_link", termsOfServiceLink);
}

} // namespace Tolv::Framework::Services::Gdpr
