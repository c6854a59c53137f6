#pragma once
// The app's version: "Version: 1.0.0".

#include "dev_tools/snapshot/ISnapshot.h"

namespace Tolv::Dev::Snapshot {

class AppSnapshot : public ISnapshot {
public:
    std::string FileName() const override { return "App.txt"; }
    std::vector<std::uint8_t> Take() override;
};

} // namespace Tolv::Dev::Snapshot
