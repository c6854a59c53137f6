/*
 * Runs the button of a message popup and shows such a popup from three plain texts. The command
 * fills the popup's record, and a later press of the button reads the action back from that
 * record.
 */
#include "screens/popups/GenericPopup.h"

#include <memory>

#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "screens/ids/UIViews.h"

void GenericPopup::Confirm() {
    // The action may show this popup again with another record: keep the one it came with.
    const std::shared_ptr<GenericPopupProperties> record = Properties();
    if (record && record->onConfirm) {
        record->onConfirm();
    }
    // This runs with or without an action, and after it, so the popup is still open while the
    // action works.
    Close();
}

void GenericPopup::ShowGenericPopupCommand(const std::string& title, const std::string& text,
                                           const std::string& buttonText) {
    UIViews::Popup::Generic.Show(
        [title, text, buttonText](std::shared_ptr<GenericPopupProperties> record) {
            if (record) {
                record->title = title;
                record->text = text;
                record->buttonText = buttonText;
                // Clears an action left in the record by an earlier use, so the button only
                // closes.
                record->onConfirm = nullptr;
            }
            return record;
        });
}

void GenericPopup::RegisterType() {
    auto builder = Engine::ComponentRegistry::Instance().Register<GenericPopup>("GenericPopup");
    RegisterFrameFields(builder);
    Engine::ComponentMethods::Instance().Register<GenericPopup>("Confirm", &GenericPopup::Confirm);
}
