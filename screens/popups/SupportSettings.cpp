/*
 * Reads the two support addresses from the settings asset, after the base class's fields.
 */
#include "screens/popups/SupportSettings.h"

void SupportSettings::ReadFields(const nlohmann::json& asset) {
    TolvSettingsObject::ReadFields(asset);
    ReadText(asset, "support_link", supportLink);
    ReadText(asset, "chat_invite_link", chatInviteLink);
}
