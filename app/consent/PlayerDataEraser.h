#pragma once

#include <string>
#include <vector>

namespace Tolv::Framework::Services::Gdpr {

/// The files "Delete my data" removes besides the database rows (which go through the
/// persistence service, whose connection stays open): the player preferences file, every copy
/// kept aside of a damaged file or an unreadable saved record (the names holding ".damaged" in
/// the data folder, see Engine::DamagedCopies) and the platform stand-ins' files ("platform/":
/// the call logs, which carry the user id, and the notification schedule). From then on the
/// stand-ins write no file, so the quit that follows leaves nothing of the player behind.
class PlayerDataEraser {
public:
    /// The paths that could not be removed; empty when everything went.
    static std::vector<std::string> RemoveFiles();
};

} // namespace Tolv::Framework::Services::Gdpr
