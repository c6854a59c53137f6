#pragma once

#include <string>

#include "engine/records/FieldTable.h"

namespace Tolv::Framework::Utils::Notion {

/// Where the document-database client sends its requests. Read from the settings asset
/// "NotionSettings" when there is one; every field it lacks keeps its default.
struct NotionSettings {
    class Constants {
    public:
        static constexpr const char* ASSET_NAME = "NotionSettings";
    };

    /// The service's API root, ending in a slash. Only https is accepted (plain http only on
    /// the loopback host, which tests use). There is no built-in address: a deployment names
    /// its service in the asset, and without one every request is refused.
    std::string rootAddress;

    /// The settings of the asset, or the defaults when there is no asset.
    static NotionSettings Load();

    TOLV_FIELDS(NotionSettings, TOLV_FIELD(rootAddress))
};

} // namespace Tolv::Framework::Utils::Notion
