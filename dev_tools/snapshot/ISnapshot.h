#pragma once
// One part of a snapshot: a named file of bytes. Every source of ours makes its bytes at once,
// so taking one is a plain call; a source that cannot make its part throws, and the snapshot
// keeps the failure's text under the source's file name instead.

#include <cstdint>
#include <string>
#include <vector>

namespace Tolv::Dev::Snapshot {

class ISnapshot {
public:
    virtual ~ISnapshot() = default;
    /// The member name of the part in the snapshot ("Logs.txt"); unique among the sources.
    virtual std::string FileName() const = 0;
    /// The part's bytes; throws when they cannot be made.
    virtual std::vector<std::uint8_t> Take() = 0;
};

} // namespace Tolv::Dev::Snapshot
