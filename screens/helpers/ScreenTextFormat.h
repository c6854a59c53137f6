#pragma once
// The screens' number format handed to gameplay, whose view models (order cards and their
// requirements, unit cards) cannot reach the screens: abbreviated amounts such as "1.5K" and
// currency texts with their inline sprite, as every counter of the town shows them.

#include <string>

#include "gameplay/services/ITextFormat.h"
#include "screens/helpers/UIHelper.h"

class ScreenTextFormat final : public ITextFormat {
public:
    std::string FormatNumber(double value) const override { return UIHelper::FormatNumber(value); }
    std::string FormatCurrency(const std::string& currencyId, double amount) const override {
        return UIHelper::FormatCurrency(currencyId, amount);
    }
};
