#pragma once
// The message popup ("generic_popup"): a title, a text and one button that runs the record's
// action, when it has one, and closes the popup.

#include <string>

#include "screens/records/GenericPopupProperties.h"
#include "ui_framework/frames/UIPopup.h"

class GenericPopup final : public Tolv::UISystem::UIPopup<GenericPopupProperties> {
public:
    class Constants {
    public:
        static constexpr const char* COMMAND = "generic";
    };

    GenericPopup() = default;
    GenericPopup(const GenericPopup& other) : UIPopup(other) {}

    /// The button: the record's action, then the popup closes.
    void Confirm();

    /// The developer command "generic": the popup with these texts and no action.
    static void ShowGenericPopupCommand(const std::string& title, const std::string& text,
                                        const std::string& buttonText);

    static void RegisterType();
};
