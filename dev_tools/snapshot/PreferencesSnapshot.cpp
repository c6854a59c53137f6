/*
 * Writes the listed preferences in the order of the key list: the key, its value on the next line,
 * then a blank line. Keys with no stored text are left out.
 */
#include "dev_tools/snapshot/PreferencesSnapshot.h"

#include "dev_tools/snapshot/SnapshotText.h"
#include "engine/storage/PlayerPrefs.h"

namespace Tolv::Dev::Snapshot {

std::vector<std::uint8_t> PreferencesSnapshot::Take() {
    const Engine::PlayerPrefs& prefs = Engine::PlayerPrefs::Shared();
    std::string text;
    for (const std::string& key : keys) {
        if (const std::optional<std::string> value = prefs.GetText(key)) {
            text += key + "\n" + *value + "\n\n";
        }
    }
    return SnapshotText::Bytes(text);
}

} // namespace Tolv::Dev::Snapshot
