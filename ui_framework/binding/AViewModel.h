#pragma once
// A publisher of bindable values: binders below it read its values by name and refresh when it
// announces, by name, that one changed.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/records/FieldTable.h"
#include "engine/scene/Component.h"
#include "ui_framework/binding/IBindableRecord.h"
#include "ui_framework/binding/ViewModelProperties.h"

namespace Tolv::UISystem::Binding {

class AViewModel : public Engine::Component {
public:
    using PropertyChangedEvent = Engine::Event<AViewModel&, const std::string&>;

    /// Handlers receive the view model and the changed property's name, in subscription order.
    virtual void AddPropertyChanged(PropertyChangedEvent::Handler handler) {
        propertyChanged.Add(std::move(handler));
    }
    virtual void RemovePropertyChanged(const PropertyChangedEvent::Handler& handler) {
        propertyChanged.Remove(handler);
    }
    PropertyChangedEvent& PropertyChanged() { return propertyChanged; }

    /// Announces a change to the subscribed binders; nothing without subscribers.
    void OnPropertyChanged(const std::string& propertyName) {
        if (propertyChanged.HasSubscribers()) {
            propertyChanged.Invoke(*this, propertyName);
        }
    }

    /// The named values of the view model's class (TOLV_VIEW_MODEL_PROPERTIES), or null.
    virtual const ViewModelPropertyTable* PropertyTable() const { return nullptr; }
    static const ViewModelPropertyTable* TolvViewModelPropertiesOrNull() { return nullptr; }
    /// Whether the class holds a properties record (frames do), and the record it holds now.
    virtual bool HasPropertiesAccessor() const { return false; }
    virtual IBindableRecord* BindableProperties() const { return nullptr; }
    /// A public field by name of the record type the class declares for its record (own or
    /// inherited), found whether or not a record is held; null when there is none.
    virtual const Engine::FieldAccessor* FindDeclaredPropertiesField(std::string_view) const {
        return nullptr;
    }

protected:
    AViewModel() = default;
    AViewModel(const AViewModel& other) : Component(other) {}

private:
    PropertyChangedEvent propertyChanged;
};

} // namespace Tolv::UISystem::Binding
