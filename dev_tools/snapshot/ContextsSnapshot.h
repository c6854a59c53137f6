#pragma once
// A dump of the Game, Meta, Input and Quest contexts, in that order: for each, its name and
// " Data: \n", one JSON object of its entities (creation index to component map, every component
// with its public fields), then "\n\n--------\n\n". Fields with no JSON form of their own are
// written as references: an entity as {"index": n}, a scene object as {"value": "<name> (<kind>)"},
// a list of subscribers as {"value": "<interface> subscribers"}, anything else as
// {"value": "<kind>"}. The Config context is not dumped.

#include <string>

#include "dev_tools/snapshot/ISnapshot.h"

namespace DataModel {
class Contexts;
}

namespace Tolv::Dev::Snapshot {

class ContextsSnapshot : public ISnapshot {
public:
    /// Dumps `contexts`, or the shared contexts when null.
    explicit ContextsSnapshot(DataModel::Contexts* contexts = nullptr) : source(contexts) {}

    std::string FileName() const override { return "Contexts.txt"; }
    std::vector<std::uint8_t> Take() override;

    std::string Dump() const;

private:
    DataModel::Contexts* source;
};

} // namespace Tolv::Dev::Snapshot
