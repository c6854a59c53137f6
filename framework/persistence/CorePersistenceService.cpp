/*
 * Keeps a map of texts in memory and stores it as one value under a single key of the underlying
 * store. The constructor reads the map once; GetText, SetText and Remove then touch only the
 * memory copy. Changes reach the store only through Save, so those made after the last Save are
 * not kept.
 */
#include "framework/persistence/CorePersistenceService.h"

#include "framework/debug/Dbg.h"

namespace Tolv::Framework::Services::Persistence {

CorePersistenceService::CorePersistenceService(IPersistenceService& store)
    : persistenceService(store)
    , corePersistenceDictionary(
          store.Get(Constants::PERSISTENCE_KEY, std::map<std::string, std::string>{})) {
}

void CorePersistenceService::OnInit() {
    Utils::Dbg::Log("Initialization of Core Persistence Service");
}

void CorePersistenceService::OnDestroy() {
}

bool CorePersistenceService::Has(const std::string& key) {
    // Also true for a key the store holds outside this map, for which GetText still returns
    // nullopt.
    return corePersistenceDictionary.contains(key) || persistenceService.Has(key);
}

void CorePersistenceService::Remove(const std::string& key) {
    corePersistenceDictionary.erase(key);
}

void CorePersistenceService::Save(bool flush) {
    // The whole map is written each time, even when one key changed.
    persistenceService.Set(Constants::PERSISTENCE_KEY, corePersistenceDictionary, flush);
}

std::optional<std::string> CorePersistenceService::GetText(const std::string& key) {
    auto it = corePersistenceDictionary.find(key);
    if (it == corePersistenceDictionary.end()) {
        return std::nullopt;
    }
    return it->second;
}

void CorePersistenceService::SetText(const std::string& key, std::string json) {
    corePersistenceDictionary.insert_or_assign(key, std::move(json));
}

} // namespace Tolv::Framework::Services::Persistence
