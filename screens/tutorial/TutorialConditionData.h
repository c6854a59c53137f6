#pragma once
// What a flow's condition node requires when its event arrives.

#include <cstdint>
#include <string>

class TutorialConditionData {
public:
    virtual ~TutorialConditionData() = default;
    virtual bool IsConditionMet() = 0;
};

/// Met while the player can afford `amount` of the currency (it runs on infinite time, or at
/// least that much is owned) in the shared Meta context. A currency the player does not have is
/// not met; that is logged once per condition.
class CanAffordCurrencyTutorialConditionData final : public TutorialConditionData {
public:
    std::string currencyId;
    std::int32_t amount = 0;

    CanAffordCurrencyTutorialConditionData() = default;
    CanAffordCurrencyTutorialConditionData(std::string currency, std::int32_t value)
        : currencyId(std::move(currency))
        , amount(value) {}

    bool IsConditionMet() override;

private:
    bool reportedMissing = false;
};
