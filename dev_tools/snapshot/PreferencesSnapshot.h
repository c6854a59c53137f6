#pragma once
// Chosen player preferences: for each key the store holds, in the order given, the key, a line
// end, the value as text, a line end and an empty line. Keys not held are left out.

#include <string>
#include <vector>

#include "dev_tools/snapshot/ISnapshot.h"

namespace Tolv::Dev::Snapshot {

class PreferencesSnapshot : public ISnapshot {
public:
    explicit PreferencesSnapshot(std::vector<std::string> preferenceKeys)
        : keys(std::move(preferenceKeys)) {}

    std::string FileName() const override { return "Database.txt"; }
    std::vector<std::uint8_t> Take() override;

private:
    std::vector<std::string> keys;
};

} // namespace Tolv::Dev::Snapshot
