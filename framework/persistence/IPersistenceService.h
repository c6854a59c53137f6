#pragma once

#include "framework/persistence/StoredValue.h"
#include "framework/services/IService.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace Tolv::Framework::Services::Persistence {

/// Stored state behind one interface: values kept as JSON texts under string keys. The typed
/// Get and Set turn values into those texts with the project's JSON conventions; the
/// implementations only keep texts.
class IPersistenceService : public IService {
public:
    virtual bool Has(const std::string& key) = 0;

    /// The stored value read as a T; `initial` when the key is not stored, or when its text
    /// cannot be read as a T (an error line then names the key; the text stays stored).
    template <class T>
    T Get(const std::string& key, T initial) {
        return StoredValue::Read(key, GetText(key), std::move(initial));
    }
    std::string Get(const std::string& key, const char* initial) {
        return Get(key, std::string(initial));
    }

    /// Stores the value; with `flush` the store writes it (and everything pending) to disk.
    template <class T>
    void Set(const std::string& key, const T& value, bool flush = true) {
        SetPrinted(
            key, [&value](std::string& text) { StoredValue::Print(value, text); }, flush);
    }

    virtual void Remove(const std::string& key) = 0;
    virtual void RemoveAll() = 0;

    /// The stored JSON text of a key as it is, nullopt when the key is not stored.
    virtual std::optional<std::string> GetText(const std::string& key) = 0;
    /// Stores a JSON text under the key as it is.
    virtual void SetText(const std::string& key, std::string json, bool flush) = 0;
    /// The same, flushed. An overload rather than a default argument: a default on a virtual
    /// function is taken from the type the call is made through, so overrides would repeat it.
    void SetText(const std::string& key, std::string json) { SetText(key, std::move(json), true); }
    /// Stores the JSON text that `print` leaves in the buffer it is given, which it writes over
    /// whatever the buffer holds. A store may hand it a buffer kept from an earlier text of the
    /// key, so that a large record is printed without a fresh allocation and copy; when `print`
    /// throws, nothing is stored and what the key held stays.
    virtual void SetPrinted(const std::string& key, const std::function<void(std::string&)>& print,
                            bool flush) {
        std::string text;
        print(text);
        SetText(key, std::move(text), flush);
    }
};

} // namespace Tolv::Framework::Services::Persistence
