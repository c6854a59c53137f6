#pragma once
// The addresses the settings popup opens: the support page and the players' chat-server invite
// ("TolvSupportSettings": "support_link", "chat_invite_link"). They are settings of the build,
// never written into the code; an empty one opens nothing.

#include <string>
#include <string_view>

#include "app/settings/SettingsInstance.h"
#include "framework/settings/TolvSettingsObject.h"

class SupportSettings : public Tolv::Framework::Core::TolvSettingsObject,
                        public Tolv::Framework::Core::SingleSettingsAsset<SupportSettings> {
public:
    static constexpr std::string_view path = "TolvSupportSettings";

    std::string VisibleName() const override { return "Support"; }

    std::string supportLink;
    std::string chatInviteLink;

protected:
    void ReadFields(const nlohmann::json& asset) override;
};
