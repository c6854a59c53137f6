/*
 * Makes a one-line text part from the version in the engine's application info, read anew at each
 * Take.
 */
#include "dev_tools/snapshot/AppSnapshot.h"

#include "dev_tools/snapshot/SnapshotText.h"
#include "engine/core/Application.h"

namespace Tolv::Dev::Snapshot {

std::vector<std::uint8_t> AppSnapshot::Take() {
    return SnapshotText::Bytes("Version: " + Engine::Application::GetInfo().version);
}

} // namespace Tolv::Dev::Snapshot
