#pragma once
// How binders read bound values: as numbers (exactly a 32-bit integer, a float, a double or a
// 64-bit integer; anything else, none included, is 0), as fractions (exactly a float or a
// double; anything else is no fraction) and as composite-format values.

#include <optional>

#include "framework/formatting/CompositeFormat.h"
#include "ui_framework/binding/BoundValue.h"

namespace Tolv::UISystem::Binding {

class BoundValueConversions {
public:
    static double Number(const BoundValue& value);
    static std::optional<float> Fraction(const BoundValue& value);
    /// Numbers, booleans and texts as themselves; none as the empty text; any other type as
    /// the empty text too, logged once per type.
    static Framework::Utils::FormatValue Formattable(const BoundValue& value);
};

} // namespace Tolv::UISystem::Binding
