#pragma once

#include "framework/persistence/StoredValue.h"
#include "framework/services/IService.h"

#include <optional>
#include <string>

namespace Tolv::Framework::Services::Persistence {

/// Small settings of many services (counters, ids, switches) in one map of key to JSON text,
/// kept in memory and stored as a single value by Save.
class ICorePersistenceService : public IService {
public:
    /// Whether the map holds the key, or else the underlying store does.
    virtual bool Has(const std::string& key) = 0;

    /// The key's value read as a T. A key the map lacks first gets `initial`, so the default is
    /// stored by the next Save and returned by later reads. A text that cannot be read as a T
    /// gives `initial` and an error line naming the key, and stays in the map as it is.
    template <class T>
    T Get(const std::string& key, T initial) {
        auto text = GetText(key);
        if (!text) {
            text = StoredValue::ToText(initial);
            SetText(key, *text);
        }
        return StoredValue::Read(key, text, std::move(initial));
    }
    std::string Get(const std::string& key, const char* initial) {
        return Get(key, std::string(initial));
    }

    /// Replaces the key's value in the map; the store is not touched until Save.
    template <class T>
    void Set(const std::string& key, const T& value) {
        SetText(key, StoredValue::ToText(value));
    }

    virtual void Remove(const std::string& key) = 0;
    /// Writes the whole map as one value of the underlying store.
    virtual void Save(bool flush = true) = 0;

    /// The map's JSON text of a key, nullopt when the map lacks it.
    virtual std::optional<std::string> GetText(const std::string& key) = 0;
    virtual void SetText(const std::string& key, std::string json) = 0;
};

} // namespace Tolv::Framework::Services::Persistence
