#pragma once
// Number and currency texts of the screens: large numbers abbreviated (1500 shows as "1.5K",
// 10^15 as "1aa") and a currency amount preceded by the currency's inline sprite tag.

#include <map>
#include <string>

class UIHelper {
public:
    UIHelper() = delete;

    class Constants {
    public:
        /// Shown for a value that is not a number (a number below 1 shows as "0" too).
        static constexpr const char* NOT_A_NUMBER_TEXT = "0";
        /// Shown for positive infinity.
        static constexpr const char* INFINITE_TEXT = "\u221E";
    };

    /// The character code of "a": suffixes past "T" are two letters from "aa" on.
    static constexpr int CharA = 97;
    /// The suffixes of powers of 1000 below 10^15.
    static const std::map<int, std::string>& Units();

    /// The value cut (not rounded) to at most two decimals of its power of 1000, with the
    /// power's suffix: "0" below 1, "999.99" for 999.999, "1.99K" for 1999, "1aa" for 10^15.
    static std::string FormatNumber(double value);
    /// "<sprite name=\"" + the currency's text sprite + "\">"; empty, with a log line, for an id
    /// without a currency configuration.
    static std::string GetCurrencyRichText(const std::string& currencyId);
    /// The sprite tag, one space and the abbreviated amount.
    static std::string FormatCurrency(const std::string& currencyId, double amount);
};
