/*
 * Converts event values to text and holds an event's parameters in a flat list searched from the
 * front. The switches go by the position of each type in AnalyticsValue, so reordering that
 * variant changes which case a type reaches.
 */
#include "app/analytics/AnalyticsEventData.h"

#include <charconv>

#include "engine/records/Json.h"

namespace Tolv::Framework::Services::Analytics {

namespace {

std::string FixedTwo(double value) {
    char buffer[400];
    // The longest fixed form of a finite double has 309 integer digits plus sign, point and two
    // decimals, 313 characters, so the buffer cannot run out and the error code needs no check.
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string ToText(const AnalyticsValue& value) {
    switch (value.index()) {
    case 0:
        return std::to_string(std::get<0>(value));
    case 1:
        return std::to_string(std::get<1>(value));
    case 2:
        return Engine::FloatToText(std::get<2>(value));
    case 3:
        return Engine::DoubleToText(std::get<3>(value));
    default:
        return std::get<4>(value).value_or("");
    }
}

std::string ToFixedTwoText(const AnalyticsValue& value) {
    switch (value.index()) {
    case 2:
        return FixedTwo(std::get<2>(value));
    case 3:
        return FixedTwo(std::get<3>(value));
    default:
        return ToText(value);
    }
}

bool IsAbsent(const AnalyticsValue& value) {
    return value.index() == 4 && !std::get<4>(value).has_value();
}

AnalyticsEventData::AnalyticsEventData(std::initializer_list<Entry> items) {
    // A key listed twice keeps its first position and takes its last value.
    for (const Entry& item : items) {
        Set(item.first, item.second);
    }
}

const AnalyticsValue* AnalyticsEventData::Find(const std::string& key) const {
    for (const Entry& entry : entries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

void AnalyticsEventData::Set(const std::string& key, AnalyticsValue value) {
    for (Entry& entry : entries) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    // Growing the vector can move the entries, so a pointer from Find must not be kept across Set.
    entries.emplace_back(key, std::move(value));
}

} // namespace Tolv::Framework::Services::Analytics
