#pragma once

#include "framework/persistence/ICorePersistenceService.h"
#include "framework/persistence/IPersistenceService.h"

#include <map>
#include <string>

namespace Tolv::Framework::Services::Persistence {

/// The core persistence map over a persistence service, stored under "core_persistence" as a
/// JSON object whose member values are JSON texts held as strings.
class CorePersistenceService final : public ICorePersistenceService {
public:
    struct Constants {
        static constexpr const char* PERSISTENCE_KEY = "core_persistence";
    };

    /// Reads the map from the store (borrowed; it must outlive this service). A missing map
    /// starts empty; a damaged one is reported, starts empty, and is replaced at the next Save.
    explicit CorePersistenceService(IPersistenceService& persistenceService);

    void OnInit() override;
    void OnDestroy() override;

    bool Has(const std::string& key) override;
    void Remove(const std::string& key) override;
    void Save(bool flush = true) override;
    std::optional<std::string> GetText(const std::string& key) override;
    void SetText(const std::string& key, std::string json) override;

private:
    IPersistenceService& persistenceService;
    std::map<std::string, std::string> corePersistenceDictionary;
};

} // namespace Tolv::Framework::Services::Persistence
