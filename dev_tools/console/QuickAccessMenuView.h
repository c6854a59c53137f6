#pragma once
// The quick-access menu of the console: a row of category buttons and, below it, one button per
// entry of the chosen category; opening it always starts on "Default". Its own buttons and their
// colours are laid out in the console's template.

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tolv::Dev::Console {

class TolvConsole;
class UIListController;

/// A category button of the menu.
class QuickAccessCategoryView : public Engine::Component {
public:
    QuickAccessCategoryView() = default;
    QuickAccessCategoryView(const QuickAccessCategoryView& other)
        : Component(other)
        , buttonImage(other.buttonImage)
        , titleText(other.titleText)
        , selectedButtonColor(other.selectedButtonColor)
        , unselectedButtonColor(other.unselectedButtonColor)
        , selectedTitleColor(other.selectedTitleColor)
        , unselectedTitleColor(other.unselectedTitleColor) {}

    Engine::Handle<Engine::Ui::Image> buttonImage;
    Engine::Handle<Engine::Ui::Text> titleText;
    Engine::Color selectedButtonColor{0.93f, 0.09f, 0.29f, 1.0f};
    Engine::Color unselectedButtonColor{0.25f, 0.25f, 0.3f, 1.0f};
    Engine::Color selectedTitleColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color unselectedTitleColor{0.75f, 0.75f, 0.75f, 1.0f};

    void Set(std::string categoryTitle, std::function<void(const std::string&)> action);
    void SetSelected(bool selected);
    const std::string& Title() const { return title; }
    /// The button's click.
    void Click();

    static void RegisterType();

protected:
    /// Listens to the button on the same object.
    void OnCreated() override;

private:
    std::string title;
    std::function<void(const std::string&)> onClicked;
    Engine::Subscription clicked;
};

/// An entry button of the menu.
class QuickAccessMethodView : public Engine::Component {
public:
    QuickAccessMethodView() = default;
    QuickAccessMethodView(const QuickAccessMethodView& other)
        : Component(other)
        , titleText(other.titleText) {}

    Engine::Handle<Engine::Ui::Text> titleText;

    void Set(const std::string& label, int entryIndex, std::function<void(int)> action);
    int Index() const { return index; }
    const std::string& Label() const;
    void Click();

    static void RegisterType();

protected:
    /// Listens to the button on the same object.
    void OnCreated() override;

private:
    int index = 0;
    std::function<void(int)> onClicked;
    Engine::Subscription clicked;
};

class QuickAccessMenuView : public Engine::Component {
public:
    QuickAccessMenuView() = default;
    QuickAccessMenuView(const QuickAccessMenuView& other)
        : Component(other)
        , contentSizeFitter(other.contentSizeFitter)
        , categoriesList(other.categoriesList)
        , methodsList(other.methodsList) {}

    Engine::Handle<Engine::Ui::ContentSizeFitter> contentSizeFitter;
    Engine::Handle<UIListController> categoriesList;
    Engine::Handle<UIListController> methodsList;
    Engine::Event<> OnClosed;

    void Initialize(TolvConsole& target) { console = &target; }
    /// Builds the category buttons, shows "Default" and activates the menu.
    void Show();
    /// Deactivates the menu and raises OnClosed.
    void Hide();
    void SetContent(const std::string& category);
    void OnCategoryClicked(const std::string& title) { SetContent(title); }
    void OnMethodClicked(int index);

    bool IsShown() const { return GetSceneObject().IsActiveSelf(); }
    const std::string& CurrentCategory() const { return currentCategory; }

    static void RegisterType();

protected:
    void OnUpdate() override;

private:
    TolvConsole* console = nullptr;
    std::string currentCategory;
    bool refreshLayout = false;
};

} // namespace Tolv::Dev::Console
