/*
 * Shows a list of texts one page at a time, with pooled scene objects as entries. SetElements
 * makes the pool on its first call, stores the texts and goes to the first page; UpdateList then
 * hands the old entries back and builds the page anew. Choosing a text raises OnElementSelected,
 * while choosing "..." moves the cursor, rebuilds the list and selects an entry at one end of it.
 */
#include "dev_tools/console/AutoCompleteLayoutView.h"

#include <algorithm>

#include "dev_tools/console/AutoCompleteElement.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace Tolv::Dev::Console {

namespace {

using Engine::Handle;
using Engine::SceneObject;

// Gives null both for a handle without a living object and for an object without the component, so
// one check covers both.
AutoCompleteElement* EntryOf(const Handle<SceneObject>& handle) {
    SceneObject* object = handle.Get();
    return object != nullptr ? object->GetComponent<AutoCompleteElement>() : nullptr;
}

} // namespace

void AutoCompleteLayoutView::SetElements(std::vector<std::string> texts, Engine::Vector2 position) {
    if (!pool) {
        // The pool is made once, but this function reads the template and the container on each
        // call, so later entries follow the current references.
        pool = std::make_unique<Framework::Utils::ObjectPool<Handle<SceneObject>>>(
            [this]() -> Handle<SceneObject> {
                SceneObject* original = elementTemplate.Get();
                SceneObject* parent = listContainer.Get();
                if (original == nullptr || parent == nullptr) {
                    return {};
                }
                SceneObject* made = SceneObject::Instantiate(*original, parent);
                made->GetTransform().SetLocalPosition({0, 0, 0});
                made->GetTransform().SetLocalScale({1, 1, 1});
                made->SetActive(false);
                return made->GetHandle();
            },
            [](Handle<SceneObject>& entry) {
                if (SceneObject* object = entry.Get()) {
                    object->SetActive(false);
                }
            });
    }
    // Without a template rect the last known height stays, which is 0 at first.
    if (const SceneObject* original = elementTemplate.Get();
        original != nullptr && original->GetRectTransform() != nullptr) {
        templateHeight = original->GetRectTransform()->GetRect().height;
    }
    elements = std::move(texts);
    currentCursorIndex = 0;
    if (Engine::RectTransform* rect = GetRectTransform()) {
        rect->anchoredPosition.x = position.x;
    }
    UpdateList();
    GetSceneObject().SetActive(true);
}

AutoCompleteElement* AutoCompleteLayoutView::AddEntry(const std::string& text,
                                                      std::function<void()> action) {
    Handle<SceneObject> handle = pool->Get();
    SceneObject* object = handle.Get();
    if (object == nullptr) {
        return nullptr;
    }
    object->SetActive(true);
    // Each new entry goes before the earlier ones: texts a, b, c become siblings c, b, a, while
    // currentList keeps a, b, c.
    object->MoveToFirstSibling();
    currentList.push_back(handle);
    AutoCompleteElement* entry = object->GetComponent<AutoCompleteElement>();
    if (entry != nullptr) {
        entry->Set(text, std::move(action));
    }
    return entry;
}

void AutoCompleteLayoutView::UpdateList() {
    const int count = static_cast<int>(elements.size());
    const int page = PageSize();
    // One past the last text shown. With 10 texts and a page of 4, cursor 8 gives min(12, 10) =
    // 10, so the last page holds two texts.
    const int ending = std::min(currentCursorIndex + page, count);

    for (Handle<SceneObject>& entry : currentList) {
        pool->Pool(entry);
    }
    currentList.clear();

    if (currentCursorIndex > 0) {
        // With 10 texts and a page of 4, going back from cursor 8 shows texts 4 to 7, and
        // FocusLast lands on the "..." made after them.
        AddEntry(Constants::MORE, [this, page] {
            currentCursorIndex = std::max(0, currentCursorIndex - page);
            UpdateList();
            FocusLast();
        });
    }
    for (int i = currentCursorIndex; i < ending; ++i) {
        const std::string text = elements[static_cast<std::size_t>(i)];
        // The text is captured by value, so it stays valid if a listener calls SetElements and
        // replaces the stored texts.
        AddEntry(text, [this, text] { OnElementSelected.Invoke(*this, text); });
    }
    if (ending < count) {
        // The cursor is above 0 after this step, so FocusFirst lands on the leading "..." entry.
        AddEntry(Constants::MORE, [this, ending] {
            currentCursorIndex = ending;
            UpdateList();
            FocusFirst();
        });
    }

    // Keyboard moves: up and down through the entries; the top one, made last, leads down to the
    // one made before it.
    const std::size_t n = currentList.size();
    // A pooled entry may still have the Explicit navigation it got as the top of an earlier page,
    // so all are reset before the new top is set.
    for (std::size_t i = 0; i < n; ++i) {
        if (AutoCompleteElement* entry = EntryOf(currentList[i])) {
            entry->navigation = Engine::Ui::Selectable::Navigation::Vertical;
            entry->selectOnDown = {};
        }
    }
    if (n >= 2) {
        if (AutoCompleteElement* top = EntryOf(currentList[n - 1])) {
            top->navigation = Engine::Ui::Selectable::Navigation::Explicit;
            top->selectOnDown = currentList[n - 2];
        }
    }

    if (Engine::RectTransform* rect = GetRectTransform()) {
        // Remembers the width from before the first resize. Adding the padding to the current
        // width instead would widen the list on each update.
        if (!initialSize) {
            initialSize = rect->size;
        }
        const float entries = static_cast<float>(n);
        rect->size.x = initialSize->x + padding.left + padding.right;
        // There is one gap fewer than entries, and max keeps an empty list from counting -1 gaps.
        // Three entries of height 20 with a space of 2 and no padding give 60 + 4 = 64.
        rect->size.y = templateHeight * entries + elementSpace * std::max(0.0f, entries - 1) +
                       padding.top + padding.bottom;
    }
}

void AutoCompleteLayoutView::ClearElements() {
    // The pool is null until the first SetElements. Only the entries are given up here; the texts
    // and the cursor stay.
    if (pool) {
        for (Handle<SceneObject>& entry : currentList) {
            pool->Pool(entry);
        }
    }
    currentList.clear();
    GetSceneObject().SetActive(false);
}

bool AutoCompleteLayoutView::IsFocused() const {
    Engine::Ui::EventSystem* system = Engine::Ui::EventSystem::Current();
    SceneObject* selected = system != nullptr ? system->SelectedObject() : nullptr;
    if (selected == nullptr) {
        return false;
    }
    // The selected object is not null here, so a handle whose object is gone cannot match.
    return std::any_of(currentList.begin(), currentList.end(),
                       [selected](const Handle<SceneObject>& h) { return h.Get() == selected; });
}

void AutoCompleteLayoutView::FocusFirst() {
    if (!currentList.empty()) {
        if (AutoCompleteElement* entry = EntryOf(currentList.front())) {
            entry->Select();
        }
    }
}

void AutoCompleteLayoutView::FocusLast() {
    if (!currentList.empty()) {
        if (AutoCompleteElement* entry = EntryOf(currentList.back())) {
            entry->Select();
        }
    }
}

std::vector<AutoCompleteElement*> AutoCompleteLayoutView::Entries() const {
    std::vector<AutoCompleteElement*> entries;
    for (const Handle<SceneObject>& handle : currentList) {
        // Null is kept for an entry that does not resolve, so indexes match currentList.
        entries.push_back(EntryOf(handle));
    }
    return entries;
}

void AutoCompleteLayoutView::RegisterType() {
    using Read = std::function<void(AutoCompleteLayoutView&, const Engine::Json&)>;
    Engine::ComponentRegistry::Instance()
        .Register<AutoCompleteLayoutView>("AutoCompleteLayoutView")
        .Field("elementSpace", &AutoCompleteLayoutView::elementSpace)
        .Field("maxElement", &AutoCompleteLayoutView::maxElement)
        .Field("padding", Read([](AutoCompleteLayoutView& v, const Engine::Json& json) {
                   // A side missing from the JSON becomes 0.
                   v.padding.left = json.value("left", 0.0f);
                   v.padding.right = json.value("right", 0.0f);
                   v.padding.top = json.value("top", 0.0f);
                   v.padding.bottom = json.value("bottom", 0.0f);
               }))
        .Reference("listContainer", &AutoCompleteLayoutView::listContainer)
        .Reference("template", &AutoCompleteLayoutView::elementTemplate);
}

} // namespace Tolv::Dev::Console
