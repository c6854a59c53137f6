#pragma once
// The suggestion list above the console's input line: a page of at most `maxElement` texts, with
// a "..." entry before them that goes to the previous page and one after them that goes to the
// next. The entries stand in the reverse of their creation order, so the first text sits nearest
// the input line; the list is sized to its entries and placed at a horizontal position.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "framework/pools/ObjectPool.h"

namespace Tolv::Dev::Console {

class AutoCompleteElement;

class AutoCompleteLayoutView : public Engine::Component {
public:
    AutoCompleteLayoutView() = default;
    /// Copies the layout settings, not the entries or the listeners.
    AutoCompleteLayoutView(const AutoCompleteLayoutView& other)
        : Component(other)
        , padding(other.padding)
        , elementSpace(other.elementSpace)
        , maxElement(other.maxElement)
        , listContainer(other.listContainer)
        , elementTemplate(other.elementTemplate) {}

    struct Constants {
        static constexpr const char* MORE = "...";
    };
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    /// (the list, the chosen text).
    Engine::Event<const AutoCompleteLayoutView&, const std::string&> OnElementSelected;

    Padding padding;
    float elementSpace = 0.0f;
    /// Texts per page; below 1 counts as 1.
    int maxElement = 4;
    Engine::Handle<Engine::SceneObject> listContainer;
    Engine::Handle<Engine::SceneObject> elementTemplate;

    /// Shows `elements` from the first page on, the list moved to `position`'s x.
    void SetElements(std::vector<std::string> elements, Engine::Vector2 position);
    void ClearElements();
    bool IsShown() const { return GetSceneObject().IsActiveSelf(); }
    /// The selected UI object is one of the entries.
    bool IsFocused() const;
    void FocusFirst();
    void FocusLast();

    const std::vector<std::string>& Elements() const { return elements; }
    int CurrentCursorIndex() const { return currentCursorIndex; }
    /// The entries shown, in creation order (their sibling order is the reverse).
    std::vector<AutoCompleteElement*> Entries() const;

    static void RegisterType();

private:
    void UpdateList();
    AutoCompleteElement* AddEntry(const std::string& text, std::function<void()> action);
    int PageSize() const { return maxElement < 1 ? 1 : maxElement; }

    std::unique_ptr<Framework::Utils::ObjectPool<Engine::Handle<Engine::SceneObject>>> pool;
    std::vector<std::string> elements;
    int currentCursorIndex = 0;
    std::vector<Engine::Handle<Engine::SceneObject>> currentList;
    float templateHeight = 0.0f;
    std::optional<Engine::Vector2> initialSize;
};

} // namespace Tolv::Dev::Console
