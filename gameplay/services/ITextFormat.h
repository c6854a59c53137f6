#pragma once
// Number and currency texts as the view models of gameplay show them: the screens' text helper
// implements it (short forms with unit letters, a currency's rich-text sprite). Until one is set,
// amounts show as whole numbers.

#include <string>

class ITextFormat {
public:
    virtual ~ITextFormat() = default;
    virtual std::string FormatNumber(double value) const = 0;
    virtual std::string FormatCurrency(const std::string& currencyId, double amount) const = 0;
};
