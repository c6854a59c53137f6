#pragma once

#include <string>
#include <vector>

namespace Tolv::Framework::Services::Gdpr {

/// The files "Delete my data" removes besides the database rows (which go through the
/// persistence service, whose connection stays open): the player preferences file, every copy
/// kept aside of a damaged file or an unreadable saved record (the names holding ".damaged" in
/// the data folder, see Engine::DamagedCopies) and the platform stand-ins' files ("platform/":
/// the call logs, which carry the user id, and the notification schedule) and the developer
/// snapshots ("Snapshot<digits>.tolv" and the shared copies in "snapshots/"), which hold the log
/// and the preferences. From then on the
/// stand-ins write no file, so the quit that follows leaves nothing of the player behind.
class PlayerDataEraser {
public:
    struct Constants {
        /// The names the developer snapshot tool writes in the data folder.
        static constexpr const char* SNAPSHOT_PATTERN = "Snapshot[0-9]+\\.tolv";
    };

    /// The paths that could not be removed; empty when everything went.
    static std::vector<std::string> RemoveFiles();
};

} // namespace Tolv::Framework::Services::Gdpr
