/*
 * Asks whether an amount of a currency is affordable and turns an invalid_argument from that query
 * into an unmet condition.
 */
#include "screens/tutorial/TutorialConditionData.h"

#include <stdexcept>

#include "data_model/generated/Contexts.h"
#include "framework/debug/Dbg.h"
#include "gameplay/currency/CurrencyExtensions.h"

using Tolv::Framework::Utils::Dbg;

bool CanAffordCurrencyTutorialConditionData::IsConditionMet() {
    try {
        return CurrencyExtensions::CanAfford(DataModel::Contexts::sharedInstance().meta(),
                                             currencyId, amount);
    } catch (const std::invalid_argument& error) {
        // Only the log is suppressed after the first failure; the query itself runs again on each
        // check.
        if (!reportedMissing) {
            reportedMissing = true;
            Dbg::LogWarning(std::string("Tutorial condition not met: ") + error.what());
        }
        return false;
    }
}
