#pragma once
// The writer that offers the platform's share sheet: the file goes out with the subject
// "<product name>-Snapshot" and the current UTC time as its text. On the desktop the share sheet
// copies the file into the developer's snapshot folder (Engine::Platform::ShareSheet).

#include "dev_tools/snapshot/ISnapshotWriter.h"

namespace Tolv::Dev::Snapshot {

class ShareSheetSnapshotWriter : public ISnapshotWriter {
public:
    struct Constants {
        static constexpr const char* NAME = "Share (copy to the snapshot folder)";
        static constexpr const char* SUBJECT_SUFFIX = "-Snapshot";
    };

    std::string Name() const override { return Constants::NAME; }
    void Write(const std::filesystem::path& filePath) override;
};

} // namespace Tolv::Dev::Snapshot
