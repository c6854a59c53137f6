#pragma once
// A frame over one properties record type T: the default record it is shown with (a copy of it,
// edited by the caller) and typed access to the record it holds.

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/scene/ComponentRegistry.h"
#include "ui_framework/frames/UIBase.h"

namespace Tolv::UISystem {

template <class T>
class UIFrame : public UIBase {
public:
    /// Scene data; a frame without one starts with a record of T's defaults.
    std::shared_ptr<T> defaultProperties = std::make_shared<T>();

    std::shared_ptr<IUIProperties> GetDefaultPropertyClone() const override {
        return defaultProperties ? defaultProperties->Clone() : nullptr;
    }
    IUIProperties* CurrentProperties() const override { return properties.get(); }
    bool HasPropertiesAccessor() const override { return true; }
    Binding::IBindableRecord* BindableProperties() const override { return properties.get(); }
    const Engine::FieldAccessor* FindDeclaredPropertiesField(std::string_view name) const override {
        return T::FindDeclaredField(name);
    }

    /// The frame's id and default record as scene data fields.
    template <class Derived>
    static void RegisterFrameFields(Engine::ComponentRegistry::Builder<Derived>& builder) {
        builder.Field("id", static_cast<std::string Derived::*>(&Derived::id))
            .Field("defaultProperties", std::function<void(Derived&, const Engine::Json&)>(
                                            [](Derived& frame, const Engine::Json& json) {
                                                if (json.is_null()) {
                                                    frame.defaultProperties = nullptr;
                                                    return;
                                                }
                                                auto record = std::make_shared<T>();
                                                record->ReadJson(json);
                                                frame.defaultProperties = std::move(record);
                                            }));
    }

protected:
    UIFrame() = default;
    UIFrame(const UIFrame& other)
        : UIBase(other)
        , defaultProperties(other.defaultProperties
                                ? std::static_pointer_cast<T>(other.defaultProperties->Clone())
                                : nullptr) {}

    /// The record the frame is shown with; null before the first show or when shown with none.
    const std::shared_ptr<T>& Properties() const { return properties; }

    void StoreProperties(std::shared_ptr<IUIProperties> record) override {
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(record);
        if (record && !typed) {
            const IUIProperties& given = *record;
            throw InvalidCastError(std::string("Unable to cast a properties record of type '") +
                                   typeid(given).name() + "' to the record type of frame '" + id +
                                   "'.");
        }
        properties = std::move(typed);
    }

    void AnnounceProperties() override {
        for (const Engine::FieldAccessor& field : T::TolvFields().Fields()) {
            if (!field.IsPrivate()) {
                OnPropertyChanged("Properties." + std::string(field.Name()));
            }
        }
    }

private:
    std::shared_ptr<T> properties;
};

} // namespace Tolv::UISystem
