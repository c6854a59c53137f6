#pragma once
// The parameters of an analytics event: text keys to values, enumerated in the order they were
// added. A value is a 32- or 64-bit integer, a float, a double or a text; a text may be absent.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Tolv::Framework::Services::Analytics {

using AnalyticsValue =
    std::variant<std::int32_t, std::int64_t, float, double, std::optional<std::string>>;

/// A text value, or a text parameter without a value (nullopt).
inline AnalyticsValue TextValue(std::optional<std::string> text) {
    return AnalyticsValue(std::in_place_index<4>, std::move(text));
}

/// The plain text of a value: integers in decimal, floats and doubles in their shortest
/// round-trip form, texts as they are, an absent text as "".
std::string ToText(const AnalyticsValue& value);
/// Floats and doubles with exactly two decimals and "." ("2.50", "1500.00"); others as ToText.
std::string ToFixedTwoText(const AnalyticsValue& value);
/// Whether the value is a text parameter without a value.
bool IsAbsent(const AnalyticsValue& value);

class AnalyticsEventData {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsEventData() = default;
    AnalyticsEventData(std::initializer_list<Entry> items);

    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    const AnalyticsValue* Find(const std::string& key) const;
    /// Appends the entry, or replaces the value of a key that is there already.
    void Set(const std::string& key, AnalyticsValue value);

    std::size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
};

} // namespace Tolv::Framework::Services::Analytics
