#pragma once
// Marks a record field that developer tools show but do not let anyone edit. It has no effect at
// run time; declare the field with it in the record's field table:
//   TOLV_FIELD_EX(buildNumber, "buildNumber", Engine::FieldFlags::Default | Tolv::Framework::Utils::ReadOnlyAttribute)

#include "engine/records/FieldTable.h"

namespace Tolv::Framework::Utils {

inline constexpr Engine::FieldFlags ReadOnlyAttribute = Engine::FieldFlags::ReadOnly;

} // namespace Tolv::Framework::Utils
