/*
 * Converts a bound value by asking it for one exact type after another and taking the first that
 * matches. Each conversion has its own answer when nothing matches: zero, no value or empty text.
 * The conversions keep no state except Formattable's record of the types it has already reported.
 */
#include "ui_framework/binders/BoundValueConversions.h"

#include <cstdint>
#include <set>
#include <string>
#include <typeindex>

#include "framework/debug/Dbg.h"

namespace Tolv::UISystem::Binding {

double BoundValueConversions::Number(const BoundValue& value) {
    if (const auto* i = value.As<std::int32_t>()) {
        return *i;
    }
    if (const auto* f = value.As<float>()) {
        return *f;
    }
    if (const auto* d = value.As<double>()) {
        return *d;
    }
    // A double holds integers exactly only up to 2^53, so larger values may be rounded.
    if (const auto* l = value.As<std::int64_t>()) {
        return static_cast<double>(*l);
    }
    return 0.0;
}

// Integers are refused, not converted: a 32-bit 1 gives 1.0 from Number but no value here.
std::optional<float> BoundValueConversions::Fraction(const BoundValue& value) {
    if (const auto* d = value.As<double>()) {
        return static_cast<float>(*d);
    }
    if (const auto* f = value.As<float>()) {
        return *f;
    }
    return std::nullopt;
}

Framework::Utils::FormatValue BoundValueConversions::Formattable(const BoundValue& value) {
    using Framework::Utils::FormatValue;
    if (value.IsNone()) {
        return std::string();
    }
    if (const auto* s = value.As<std::string>()) {
        return *s;
    }
    if (const auto* b = value.As<bool>()) {
        return *b;
    }
    if (const auto* i = value.As<std::int32_t>()) {
        return *i;
    }
    if (const auto* l = value.As<std::int64_t>()) {
        return *l;
    }
    if (const auto* u = value.As<std::uint64_t>()) {
        return *u;
    }
    if (const auto* f = value.As<float>()) {
        return *f;
    }
    if (const auto* d = value.As<double>()) {
        return *d;
    }
    static std::set<std::type_index> reported;
    // insert reports true only for a type not seen before, so a binder that refreshes often does
    // not flood the log.
    if (reported.insert(std::type_index(value.Type())).second) {
        Framework::Utils::Dbg::LogWarning(std::string("A bound value of type ") +
                                          value.Type().name() + " has no text form");
    }
    return std::string();
}

} // namespace Tolv::UISystem::Binding
