#pragma once
// A set of panels to show: panel id to the updater of its record, in the order entries were
// added. An updater receives a fresh copy of the panel's default record and returns the record
// to show (the copy edited, another record, or none).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui_framework/frames/IUIProperties.h"

namespace Tolv::UISystem {

using PropertiesUpdate =
    std::function<std::shared_ptr<IUIProperties>(std::shared_ptr<IUIProperties>)>;

class PanelSet {
public:
    using Entry = std::pair<std::string, PropertiesUpdate>;

    /// Replaces the entry of `id` in its place, or appends a new one.
    void Set(const std::string& id, PropertiesUpdate update);
    /// Appends a new entry; an id already present throws DuplicateKeyError.
    void Add(const std::string& id, PropertiesUpdate update);
    bool Contains(const std::string& id) const;
    void Clear() { entries.clear(); }
    bool Empty() const { return entries.empty(); }
    std::size_t Size() const { return entries.size(); }
    const std::vector<Entry>& Entries() const { return entries; }

    /// An updater that ignores its argument and returns `record` itself (no copy).
    static PropertiesUpdate Fixed(std::shared_ptr<IUIProperties> record) {
        return
            [record = std::move(record)](const std::shared_ptr<IUIProperties>&) { return record; };
    }

private:
    std::vector<Entry> entries;
};

} // namespace Tolv::UISystem
