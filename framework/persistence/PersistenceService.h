#pragma once

#include "framework/persistence/IPersistenceService.h"

namespace Tolv::Framework::Services::Persistence {

/// Stored values in the player-preferences store of the current data folder (the map editor
/// keeps its state here). Values are kept as their JSON texts; a flush saves the store.
class PersistenceService final : public IPersistenceService {
public:
    void OnInit() override;
    void OnDestroy() override;

    bool Has(const std::string& key) override;
    void Remove(const std::string& key) override;
    void RemoveAll() override;
    std::optional<std::string> GetText(const std::string& key) override;
    using IPersistenceService::SetText;
    void SetText(const std::string& key, std::string json, bool flush) override;
};

} // namespace Tolv::Framework::Services::Persistence
