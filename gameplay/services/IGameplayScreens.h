#pragma once
// The screens as gameplay drives them: the UI layer implements it. Gameplay shows panel sets and
// popups by their asset path or screen id and hides every popup when the town is left.

#include <string>

class IGameplayScreens {
public:
    class Ids {
    public:
        static constexpr const char* TOWN_PANELS = "PanelBases/Town";
        static constexpr const char* EMPTY_PANELS = "PanelBases/Empty";
        static constexpr const char* LEVEL_UP_POPUP = "level_up_popup";
    };

    virtual ~IGameplayScreens() = default;
    // Loads the panel-set asset and shows it at once.
    virtual void ShowPanelSet(const std::string& assetPath) = 0;
    // Shows a popup by its screen id with its default properties record.
    virtual void ShowPopup(const std::string& popupId) = 0;
    virtual void HideAllPopups() = 0;
};
