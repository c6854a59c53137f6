#pragma once
// Somewhere a written snapshot file can go (the share sheet, a folder); the developer picks one
// by its name in the writer-choice window.

#include <filesystem>
#include <string>

namespace Tolv::Dev::Snapshot {

class ISnapshotWriter {
public:
    virtual ~ISnapshotWriter() = default;
    /// The caption of the writer's button; unique among the writers.
    virtual std::string Name() const = 0;
    virtual void Write(const std::filesystem::path& filePath) = 0;
};

} // namespace Tolv::Dev::Snapshot
