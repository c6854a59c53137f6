/*
 * Fills and drives the quick-access menu: category buttons choose a category, entry buttons run
 * one of its entries. A click travels from the engine button through the view's Click to the
 * callback given in Set, and from there to the menu, which rebuilds the entry buttons or asks
 * TolvConsole to execute by category and index. The menu shares currentCategory between these two
 * paths, so an index has meaning only together with the category shown. Initialize must supply the
 * console before Show can build any buttons. Layout work is put off to the next update through a
 * flag.
 */
#include "dev_tools/console/QuickAccessMenuView.h"

#include "dev_tools/console/TolvConsole.h"
#include "dev_tools/console/UIListController.h"
#include "engine/scene/ComponentMethods.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutUtility.h"

namespace Tolv::Dev::Console {

// Without a Button on the object nothing is subscribed, and Click can then be reached only by a
// direct call or by its registered name.
void QuickAccessCategoryView::OnCreated() {
    if (auto* button = GetSceneObject().GetComponent<Engine::Ui::Button>()) {
        clicked = button->onClick.listeners.Subscribe([this] { Click(); });
    }
}

void QuickAccessCategoryView::Set(std::string categoryTitle,
                                  std::function<void(const std::string&)> action) {
    // Stored even when there is no label to show it, since SetContent finds the selected button by
    // comparing Title() with the category.
    title = std::move(categoryTitle);
    onClicked = std::move(action);
    if (Engine::Ui::Text* label = titleText.Get()) {
        label->SetText(title);
    }
}

void QuickAccessCategoryView::SetSelected(bool selected) {
    if (Engine::Ui::Image* image = buttonImage.Get()) {
        image->color = selected ? selectedButtonColor : unselectedButtonColor;
    }
    if (Engine::Ui::Text* label = titleText.Get()) {
        label->color = selected ? selectedTitleColor : unselectedTitleColor;
    }
}

void QuickAccessCategoryView::Click() {
    if (onClicked) {
        // Called through a copy, because the action may lead back to Set, which would replace
        // onClicked while it is still running.
        const auto action = onClicked;
        action(title);
    }
}

void QuickAccessCategoryView::RegisterType() {
    using Read = std::function<void(QuickAccessCategoryView&, const Engine::Json&)>;
    // Builds a field reader from a pointer to member, so the four colours share one JSON
    // conversion and differ just in the member they write.
    const auto colour = [](Engine::Color QuickAccessCategoryView::*member) {
        return Read([member](QuickAccessCategoryView& v, const Engine::Json& json) {
            v.*member = Engine::Ui::Graphic::ReadColor(json);
        });
    };
    Engine::ComponentRegistry::Instance()
        .Register<QuickAccessCategoryView>("QuickAccessCategoryView")
        .Reference("buttonImage", &QuickAccessCategoryView::buttonImage)
        .Reference("titleText", &QuickAccessCategoryView::titleText)
        .Field("selectedButtonColor", colour(&QuickAccessCategoryView::selectedButtonColor))
        .Field("unselectedButtonColor", colour(&QuickAccessCategoryView::unselectedButtonColor))
        .Field("selectedTitleColor", colour(&QuickAccessCategoryView::selectedTitleColor))
        .Field("unselectedTitleColor", colour(&QuickAccessCategoryView::unselectedTitleColor));
    Engine::ComponentMethods::Instance().Register<QuickAccessCategoryView>(
        "Click", &QuickAccessCategoryView::Click);
}

void QuickAccessMethodView::OnCreated() {
    if (auto* button = GetSceneObject().GetComponent<Engine::Ui::Button>()) {
        clicked = button->onClick.listeners.Subscribe([this] { Click(); });
    }
}

void QuickAccessMethodView::Set(const std::string& label, int entryIndex,
                                std::function<void(int)> action) {
    // The index is the entry's position in its category's sorted list; Click hands it back
    // unchanged.
    index = entryIndex;
    onClicked = std::move(action);
    if (Engine::Ui::Text* text = titleText.Get()) {
        text->SetText(label);
    }
}

const std::string& QuickAccessMethodView::Label() const {
    // Gives the returned reference something that outlives the call when the view has no text
    // component.
    static const std::string none;
    const Engine::Ui::Text* text = titleText.Get();
    return text != nullptr ? text->GetText() : none;
}

void QuickAccessMethodView::Click() {
    if (onClicked) {
        // An entry can run any console function, including one that reopens the menu and sets this
        // very button again, so the callback is copied before the call.
        const auto action = onClicked;
        action(index);
    }
}

void QuickAccessMethodView::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<QuickAccessMethodView>("QuickAccessMethodView")
        .Reference("titleText", &QuickAccessMethodView::titleText);
    Engine::ComponentMethods::Instance().Register<QuickAccessMethodView>(
        "Click", &QuickAccessMethodView::Click);
}

// Without a console or a categories list the buttons are left as they are, but the menu is still
// activated.
void QuickAccessMenuView::Show() {
    if (UIListController* list = categoriesList.Get(); list != nullptr && console != nullptr) {
        const std::vector<std::string> categories = console->GetQuickAccessCategories();
        // The callback captures the local categories by reference, so it is valid only while
        // CreateList is running and must not be kept for later.
        list->CreateList<QuickAccessCategoryView>(
            static_cast<int>(categories.size()),
            std::function<void(int, QuickAccessCategoryView*)>(
                [this, &categories](int i, QuickAccessCategoryView* button) {
                    if (button != nullptr) {
                        button->Set(categories[static_cast<std::size_t>(i)],
                                    [this](const std::string& title) { OnCategoryClicked(title); });
                    }
                }));
    }
    GetSceneObject().SetActive(true);
    // Opening drops the category chosen last time. If "Default" has no entries, the console
    // returns an empty list and no entry buttons are requested.
    SetContent(TolvConsole::Constants::DEFAULT_CATEGORY);
}

void QuickAccessMenuView::Hide() {
    // Deactivated before the event, so a listener that asks IsShown() gets false.
    GetSceneObject().SetActive(false);
    OnClosed.Invoke();
}

// Repaints every category button rather than just two, so the earlier selection needs no record.
// Category names are distinct in the console, hence at most one button matches; an unknown name
// leaves all of them unselected and the entry list empty.
void QuickAccessMenuView::SetContent(const std::string& category) {
    if (UIListController* list = categoriesList.Get()) {
        for (int i = 0; i < list->Length(); ++i) {
            if (Engine::SceneObject* item = list->Item(i)) {
                if (auto* button = item->GetComponent<QuickAccessCategoryView>()) {
                    button->SetSelected(button->Title() == category);
                }
            }
        }
    }
    // Must change together with the entry buttons: OnMethodClicked pairs this name with the index
    // of the button clicked.
    currentCategory = category;
    if (UIListController* list = methodsList.Get(); list != nullptr && console != nullptr) {
        const std::vector<QuickAccess>& entries = console->GetQuickAccesses(category);
        std::vector<std::string> labels;
        for (const QuickAccess& entry : entries) {
            labels.push_back(entry.Name());
        }
        list->CreateList<QuickAccessMethodView>(
            static_cast<int>(labels.size()),
            std::function<void(int, QuickAccessMethodView*)>(
                [this, &labels](int i, QuickAccessMethodView* button) {
                    if (button != nullptr) {
                        // The loop position doubles as the entry index. The third button gets 2,
                        // and clicking it calls ExecuteQuickAccess(currentCategory, 2), which
                        // picks the third entry of the same sorted list.
                        button->Set(labels[static_cast<std::size_t>(i)], i,
                                    [this](int index) { OnMethodClicked(index); });
                    }
                }));
    }
    // Leaves the layout to OnUpdate, so several category changes before one update cost a single
    // rebuild.
    refreshLayout = true;
}

void QuickAccessMenuView::OnMethodClicked(int index) {
    if (console != nullptr) {
        // The console checks the index against the category's current entries and ignores one out
        // of range.
        console->ExecuteQuickAccess(currentCategory, index);
    }
}

void QuickAccessMenuView::OnUpdate() {
    if (!refreshLayout) {
        return;
    }
    // Cleared before the fitter is looked up, so a menu without a fitter does not try again on
    // each update.
    refreshLayout = false;
    if (Engine::Ui::ContentSizeFitter* fitter = contentSizeFitter.Get()) {
        if (const Engine::RectTransform* rect = fitter->GetRectTransform()) {
            Engine::Ui::LayoutRebuilder::MarkLayoutForRebuild(*rect);
        }
    }
}

void QuickAccessMenuView::RegisterType() {
    Engine::ComponentRegistry::Instance()
        .Register<QuickAccessMenuView>("QuickAccessMenuView")
        .Reference("contentSizeFitter", &QuickAccessMenuView::contentSizeFitter)
        .Reference("categoriesList", &QuickAccessMenuView::categoriesList)
        .Reference("methodsList", &QuickAccessMenuView::methodsList);
    Engine::ComponentMethods::Instance().Register<QuickAccessMenuView>("Hide",
                                                                       &QuickAccessMenuView::Hide);
}

} // namespace Tolv::Dev::Console
