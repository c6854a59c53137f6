/*
 * Shortens a number by finding its power of 1000, dividing by it, cutting the result to hundredths
 * and adding a suffix from the table or a computed pair of letters. The currency text joins a
 * sprite tag from the configuration with such a number. Special values are dealt with first,
 * because the logarithm and the integer conversion need a finite value of at least 1.
 */
#include "screens/helpers/UIHelper.h"

#include <cmath>

#include "data_model/generated/Contexts.h"
#include "framework/debug/Dbg.h"
#include "gameplay/config/ConfigManager.h"

using Tolv::Framework::Utils::Dbg;

namespace {

constexpr double THOUSAND = 1000.0;
// Keeps a mantissa such as 1.15 (stored as 1.1499999...) from being cut to 1.14.
constexpr double CUT_TOLERANCE = 1e-7;

std::string Suffix(int k) {
    const auto& units = UIHelper::Units();
    if (const auto found = units.find(k); found != units.end()) {
        return found->second;
    }
    // Letter pairs start after the table: k = 5 gives n = 0, "aa"; k = 30 gives "az" and k = 31
    // "ba". The largest double has k = 102, "dt", so the first letter stays within the alphabet.
    const int n = k - static_cast<int>(units.size());
    return {static_cast<char>(UIHelper::CharA + n / 26),
            static_cast<char>(UIHelper::CharA + n % 26)};
}

// The power of 1000 of a value >= 1, corrected where the logarithm lands just beside a whole
// number (10^15 must give 5, not 4).
int PowerOfThousand(double value) {
    int k = static_cast<int>(std::log(value) / std::log(THOUSAND));
    while (k > 0 && value < std::pow(THOUSAND, k)) {
        --k;
    }
    // For the largest doubles the next power overflows to infinity, which no finite value reaches,
    // so the loop still ends.
    while (value >= std::pow(THOUSAND, k + 1)) {
        ++k;
    }
    return k;
}

} // namespace

const std::map<int, std::string>& UIHelper::Units() {
    static const std::map<int, std::string> units{{0, ""}, {1, "K"}, {2, "M"}, {3, "B"}, {4, "T"}};
    return units;
}

std::string UIHelper::FormatNumber(double value) {
    // Has to come first, since a NaN fails both later tests. Negative infinity is caught as a
    // value below 1.
    if (std::isnan(value)) {
        return Constants::NOT_A_NUMBER_TEXT;
    }
    if (value < 1) {
        return "0";
    }
    if (std::isinf(value)) {
        return Constants::INFINITE_TEXT;
    }
    const int k = PowerOfThousand(value);
    const double hundredths = std::floor(value / std::pow(THOUSAND, k) * 100.0 + CUT_TOLERANCE);
    const auto cents = static_cast<long long>(hundredths);
    std::string text = std::to_string(cents / 100);
    // 1050 gives 105 cents and "1.05K"; 1500 gives 150 and "1.5K", without the trailing zero; 2000
    // gives "2K".
    if (const long long fraction = cents % 100; fraction != 0) {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) {
            text += static_cast<char>('0' + fraction % 10);
        }
    }
    return text + Suffix(k);
}

std::string UIHelper::GetCurrencyRichText(const std::string& currencyId) {
    const DataModel::ConfigEntity* entry = ConfigManager::GetConfig(currencyId);
    if (entry == nullptr || !entry->hasCurrencyConfig()) {
        Dbg::Log("No currency configuration for " + currencyId);
        return {};
    }
    return "<sprite name=\"" + entry->currencyConfig().textSprite + "\">";
}

std::string UIHelper::FormatCurrency(const std::string& currencyId, double amount) {
    // Without a currency configuration the tag is empty and the text begins with the space.
    return GetCurrencyRichText(currencyId) + " " + FormatNumber(amount);
}
