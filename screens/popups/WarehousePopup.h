#pragma once
// The warehouse popup ("warehouse_popup"): a counter for the currency each owned unit produces,
// in the order of the owned units (two units producing one currency show it twice).

#include <string>
#include <vector>

#include "ui_framework/binders/UIListBinder.h"
#include "ui_framework/binding/ViewModelProperties.h"
#include "ui_framework/frames/UIPopup.h"

class WarehousePopup final : public Tolv::UISystem::UIPopup<> {
public:
    WarehousePopup() = default;
    WarehousePopup(const WarehousePopup& other) : UIPopup(other) {}

    /// The currency ids, as the list binder reads them.
    Tolv::UISystem::Binding::BoundList Currencies() const;
    const std::vector<std::string>& CurrencyIds() const { return currencies; }

    static void RegisterType();

    TOLV_VIEW_MODEL_PROPERTIES(WarehousePopup, UIPopup, TOLV_VIEW_MODEL_PROPERTY(Currencies))

protected:
    void OnBeforeAppear() override;

private:
    std::vector<std::string> currencies;
};
