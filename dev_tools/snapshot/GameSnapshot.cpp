/*
 * Assembles the snapshot tool for the game. Start registers the component types, gives
 * TolvSnapshot its sources and its writer, and then initialises it; Stop destroys that one
 * instance. What a snapshot contains is decided by the sources added here.
 */
#include "dev_tools/snapshot/GameSnapshot.h"

#include <memory>

#include "dev_tools/snapshot/AppSnapshot.h"
#include "dev_tools/snapshot/ChooseSnapshotWriterWindow.h"
#include "dev_tools/snapshot/ContextsSnapshot.h"
#include "dev_tools/snapshot/LogSnapshot.h"
#include "dev_tools/snapshot/PreferencesSnapshot.h"
#include "dev_tools/snapshot/ScreenshotSnapshot.h"
#include "dev_tools/snapshot/ShareSheetSnapshotWriter.h"
#include "dev_tools/snapshot/SnapshotErrorOccuredWindow.h"
#include "dev_tools/snapshot/SnapshotWriterButton.h"
#include "dev_tools/snapshot/TolvSnapshot.h"

namespace Tolv::Dev::Snapshot {

// PreferencesSnapshot reads just the keys it is given, so a new preference shows up only once it
// is added here.
std::vector<std::string> GameSnapshot::PreferenceKeys() {
    // Everything the game keeps in the player preferences; its progress is in the database.
    return {"tutorial_disabled", "tolv_console_history",
            TolvSnapshot::Constants::LAST_SNAPSHOT_PATH_KEY};
}

void GameSnapshot::RegisterTypes() {
    SnapshotWriterButton::RegisterType();
    ChooseSnapshotWriterWindow::RegisterType();
    SnapshotErrorOccuredWindow::RegisterType();
}

void GameSnapshot::Start() {
    // The types must be known before Initialize sets up the canvas that uses them.
    RegisterTypes();
    TolvSnapshot& snapshot = TolvSnapshot::Instance();
    snapshot.AddSnapshot(std::make_unique<AppSnapshot>());
    // Recording begins when this object is made, so lines logged earlier are not in the snapshot.
    snapshot.AddSnapshot(std::make_unique<LogSnapshot>());
    snapshot.AddSnapshot(std::make_unique<PreferencesSnapshot>(PreferenceKeys()));
    snapshot.AddSnapshot(std::make_unique<ScreenshotSnapshot>());
    snapshot.AddSnapshot(std::make_unique<ContextsSnapshot>());
    snapshot.AddWriter(std::make_unique<ShareSheetSnapshotWriter>());
    snapshot.Initialize();
}

void GameSnapshot::Stop() {
    TolvSnapshot::DestroyInstance();
}

} // namespace Tolv::Dev::Snapshot
