#pragma once
// The view model of one product's element in the shop: the product's name, and its choose
// button, which records the choice in the shop metrics, reports "item_click" and has the shop
// handler grant the product. An id without a configuration entry shows no name and grants
// nothing.

#include <any>
#include <functional>
#include <string>

#include "engine/ecs/EntityHandle.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui_framework/binding/ViewModelBase.h"
#include "ui_framework/binding/ViewModelProperties.h"

namespace DataModel {
class ConfigEntity;
}

class IAPViewModel : public Tolv::UISystem::Binding::ViewModelBase {
public:
    class Constants {
    public:
        static constexpr const char* NO_ID_ERROR = "Id cannot be null";
    };

    /// Scene data: the product shown when no id is given at initialisation.
    std::string iapConfigId;

    IAPViewModel() = default;
    // A copy (a template instance) takes the scene data only.
    IAPViewModel(const IAPViewModel& other)
        : ViewModelBase(other)
        , iapConfigId(other.iapConfigId) {}

    std::string Name() const { return name; }
    /// The product's configuration entry, or null.
    DataModel::ConfigEntity* CurrentConfigEntity() const { return currentConfigEntity.Get(); }
    /// The id the element was initialised with (empty before, or after "Id cannot be null").
    const std::string& ProductId() const { return productId; }

    /// `argument`: the product id as a text; none or an empty text takes `iapConfigId`.
    void Initialize(const std::any& argument) override;
    void Destroy() override;
    /// The choose button.
    void Purchase();

    static void RegisterType();
    /// Registers a product view model type with its scene data. The choose button's method is
    /// registered once, for this class: it serves the derived types too.
    template <class T>
    static Engine::ComponentRegistry::Builder<T> RegisterProductType(const std::string& typeName) {
        auto builder = Engine::ComponentRegistry::Instance().Register<T>(typeName);
        builder.Field("iapConfigId", static_cast<std::string T::*>(&T::iapConfigId))
            .Field("initializationMode",
                   std::function<void(T&, const Engine::Json&)>(
                       [](T& viewModel, const Engine::Json& value) {
                           viewModel.initializationMode =
                               static_cast<Tolv::UISystem::Binding::ViewModelInitializationMode>(
                                   value.get<int>());
                       }));
        return builder;
    }

    TOLV_VIEW_MODEL_PROPERTIES(IAPViewModel, ViewModelBase, TOLV_VIEW_MODEL_PROPERTY(Name))

protected:
    Engine::Ecs::EntityHandle<DataModel::ConfigEntity> currentConfigEntity;

private:
    std::string productId;
    std::string name;
};
