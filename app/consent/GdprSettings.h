#pragma once

#include <string>
#include <string_view>

#include "app/settings/SettingsInstance.h"
#include "framework/settings/TolvSettingsObject.h"

namespace Tolv::Framework::Services::Gdpr {

/// The consent screen's template (a resource path) and the addresses of the privacy policy and
/// the terms of service ("TolvGdprSettings").
class GdprSettings : public Core::TolvSettingsObject,
                     public Core::SingleSettingsAsset<GdprSettings> {
public:
    static constexpr std::string_view path = "TolvGdprSettings";

    std::string VisibleName() const override { return "Gdpr"; }

    std::string menuTemplate;
    std::string privacyLink;
    std::string termsOfServiceLink;

protected:
    void ReadFields(const nlohmann::json& asset) override;
};

} // namespace Tolv::Framework::Services::Gdpr
