#pragma once
// The report context of a currency change: where it came from and what it was for. A change that
// carries one is sent to analytics; one without it is not reported.

#include <string>
#include <utility>

struct CurrencyEventData {
    std::string type;   // the source of the change: a reward script's source, "console_add", ...
    std::string itemId; // the item the change is about

    CurrencyEventData(std::string newType, std::string newItemId)
        : type(std::move(newType))
        , itemId(std::move(newItemId)) {}
};
