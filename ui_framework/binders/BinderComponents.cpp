/*
 * Ties each binder class to a type name and its data keys to members, so that the component
 * registry can fill a binder from JSON. Register is the entry point; it goes through small
 * templates that each add the keys shared by one family of binders, all built on RegisterBinder,
 * which adds the view model reference. Keys whose JSON does not map onto a single member go
 * through a reader function instead. The names and keys are what scene data refers to, so renaming
 * one breaks the data that uses it.
 */
#include "ui_framework/binders/BinderComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui_framework/binders/UIFillBinder.h"
#include "ui_framework/binders/UIImageBinder.h"
#include "ui_framework/binders/UIListBinder.h"
#include "ui_framework/binders/UIStateBinder.h"
#include "ui_framework/binders/UITextBinder.h"

namespace Tolv::UISystem::Binding {

// The form of a field handler that parses the JSON itself, for keys that a plain member pointer
// cannot serve.
template <class T>
using Reader = std::function<void(T&, const Engine::Json&)>;

/// The view model a binder is given in data (else the nearest above).
template <class T>
Engine::ComponentRegistry::Builder<T> RegisterBinder(const char* name) {
    auto builder = Engine::ComponentRegistry::Instance().Register<T>(name);
    // A pointer to an inherited member has the base class in its type, even when written &T::. The
    // cast turns it into a member of T, which is the class the builder was made for; the helpers
    // below cast for the same reason.
    builder.Reference("viewModelBase",
                      static_cast<Engine::Handle<AViewModel> T::*>(&T::viewModelBase));
    return builder;
}

template <class T>
void RegisterRatio(const char* name) {
    RegisterBinder<T>(name)
        .Field("currentBindingProperty",
               static_cast<BindingProperty T::*>(&T::currentBindingProperty))
        .Field("maxBindingProperty", static_cast<BindingProperty T::*>(&T::maxBindingProperty));
}

template <class T>
void RegisterNormalized(const char* name) {
    RegisterBinder<T>(name).Field("normalizedBindingProperty",
                                  static_cast<BindingProperty T::*>(&T::normalizedBindingProperty));
}

// The colour binder is registered through this too, so its data names the bound colour under
// "spriteBindingProperty".
template <class T>
void RegisterImage(const char* name) {
    RegisterBinder<T>(name).Field("spriteBindingProperty",
                                  static_cast<BindingProperty T::*>(&T::spriteBindingProperty));
}

// Fills four lists of the binder that run in parallel: index i in each belongs to the same state.
// Objects and targets are kept as path strings here, not as resolved objects.
struct StateBinderReader {
    static void Read(UIStateBinder& binder, const Engine::Json& json) {
        // Clearing first makes a second read replace the states instead of appending to them, and
        // a value that is not an array leaves the binder with none.
        binder.states.clear();
        binder.stateObjectPaths.clear();
        binder.enterTargetPaths.clear();
        binder.exitTargetPaths.clear();
        if (!json.is_array()) {
            return;
        }
        for (const Engine::Json& entry : json) {
            UIBinderState state;
            std::vector<std::string> objects;
            std::vector<std::string> enter;
            std::vector<std::string> exit;
            if (entry.contains("stateId")) {
                Engine::FromJson(entry["stateId"], state.stateId);
            }
            if (entry.contains("objects")) {
                Engine::FromJson(entry["objects"], objects);
            }
            if (entry.contains("onEnter")) {
                state.onEnter.ReadJson(entry["onEnter"]);
            }
            if (entry.contains("onExit")) {
                state.onExit.ReadJson(entry["onExit"]);
            }
            if (entry.contains("onEnterTargets")) {
                Engine::FromJson(entry["onEnterTargets"], enter);
            }
            if (entry.contains("onExitTargets")) {
                Engine::FromJson(entry["onExitTargets"], exit);
            }
            // All four lists grow for each entry, even where its keys were absent, since skipping
            // one would shift the later states against their paths. An entry with only a "stateId"
            // adds a state and three empty path lists.
            binder.states.push_back(std::move(state));
            binder.stateObjectPaths.push_back(std::move(objects));
            binder.enterTargetPaths.push_back(std::move(enter));
            binder.exitTargetPaths.push_back(std::move(exit));
        }
    }
};

void BinderComponents::Register() {
    // The text binder registers itself, so its keys are not listed here.
    UITextBinder::RegisterType();
    RegisterRatio<UIImageFillBinder>("UIImageFillBinder");
    RegisterRatio<UISliderBinder>("UISliderBinder");
    RegisterRatio<UISlicedFillBinder>("UISlicedFillBinder");
    RegisterNormalized<UIImageNormalizedFillBinder>("UIImageNormalizedFillBinder");
    RegisterNormalized<UISlicedNormalizedFillBinder>("UISlicedNormalizedFillBinder");
    RegisterImage<UIImageSpriteBinder>("UIImageSpriteBinder");
    RegisterImage<UIImageColorBinder>("UIImageColorBinder");
    RegisterBinder<UIListBinder>("UIListBinder")
        .Field("listBindingProperty", &UIListBinder::listBindingProperty)
        .Reference("listController", &UIListBinder::listController);
    RegisterBinder<UITemplateBinder>("UITemplateBinder")
        .Field("templateResourceBindingProperty",
               &UITemplateBinder::templateResourceBindingProperty);
    // The states go through the reader because one JSON array has to be spread over four members.
    RegisterBinder<UIStateBinder>("UIStateBinder")
        .Field("stateBindingProperty", &UIStateBinder::stateBindingProperty)
        .Field("states", Reader<UIStateBinder>(&StateBinderReader::Read));
    RegisterBinder<UIViewModelBinder>("UIViewModelBinder")
        .Field("bindingProperty", &UIViewModelBinder::bindingProperty)
        .Reference("targetViewModel", &UIViewModelBinder::targetViewModel);
    RegisterBinder<UIValueChangedBinder>("UIValueChangedBinder")
        .Field("valueBindingProperty", &UIValueChangedBinder::valueBindingProperty)
        .Field("onChanged",
               Reader<UIValueChangedBinder>([](UIValueChangedBinder& b, const Engine::Json& v) {
                   b.onChanged.ReadJson(v);
               }));
    RegisterBinder<UIEulerAngleBinder>("UIEulerAngleBinder")
        .Field("zProperty", &UIEulerAngleBinder::zProperty)
        .Reference("target", &UIEulerAngleBinder::target);
    RegisterBinder<UINormalizedPositionBinder>("UINormalizedPositionBinder")
        .Field("xProperty", &UINormalizedPositionBinder::xProperty)
        .Field("yProperty", &UINormalizedPositionBinder::yProperty)
        .Reference("target", &UINormalizedPositionBinder::target);
}

} // namespace Tolv::UISystem::Binding
