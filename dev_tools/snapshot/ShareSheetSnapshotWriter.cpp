/*
 * Passes a finished snapshot file to the platform's share sheet, building the subject and the time
 * text afresh on each call; it neither reads nor changes the file.
 */
#include "dev_tools/snapshot/ShareSheetSnapshotWriter.h"

#include "dev_tools/snapshot/SnapshotText.h"
#include "engine/core/Application.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/ShareSheet.h"

namespace Tolv::Dev::Snapshot {

void ShareSheetSnapshotWriter::Write(const std::filesystem::path& filePath) {
    Engine::Platform::ShareSheet::Instance().Share(
        filePath, Engine::Application::GetInfo().productName + Constants::SUBJECT_SUFFIX,
        SnapshotText::InvariantGeneralDateTime(Engine::Platform::DeviceClock::Now()));
}

} // namespace Tolv::Dev::Snapshot
