/*
 * Passes each key and its JSON text straight to the shared PlayerPrefs store and keeps no state of
 * its own. The interface's typed Set prints a value to text and ends in SetText here; its typed
 * Get parses what GetText returns.
 */
#include "framework/persistence/PersistenceService.h"

#include "engine/storage/PlayerPrefs.h"
#include "framework/debug/Dbg.h"

namespace Tolv::Framework::Services::Persistence {

using Engine::PlayerPrefs;

void PersistenceService::OnInit() {
    Utils::Dbg::Log("Initialization of Persistence Service");
}

void PersistenceService::OnDestroy() {
}

bool PersistenceService::Has(const std::string& key) {
    return PlayerPrefs::Shared().HasKey(key);
}

void PersistenceService::Remove(const std::string& key) {
    PlayerPrefs::Shared().DeleteKey(key);
}

void PersistenceService::RemoveAll() {
    PlayerPrefs::Shared().DeleteAll();
}

std::optional<std::string> PersistenceService::GetText(const std::string& key) {
    return PlayerPrefs::Shared().GetText(key);
}

void PersistenceService::SetText(const std::string& key, std::string json, bool flush) {
    PlayerPrefs& prefs = PlayerPrefs::Shared();
    prefs.SetString(key, json);
    // Without `flush` the text is handed to the store, but no Save follows.
    if (flush) {
        prefs.Save();
    }
}

} // namespace Tolv::Framework::Services::Persistence
