#pragma once
// The editor's files on the desktop: the layer configuration (a resource or a file the developer
// names) and the map files, `<name>.map.json` directly in the data folder. Map names are checked
// before any path is made from them: 1 to 64 letters, digits, '_' or '-', so no name can reach
// outside the data folder.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "dev_tools/map_editor/model/LayerConfigData.h"
#include "dev_tools/map_editor/model/SaveData.h"

namespace Tolv::MapEditor {

class ME_LoadUtils {
public:
    class Constants {
    public:
        static constexpr const char* MAP_FILE_SUFFIX = ".map.json";
        static constexpr std::size_t MAX_MAP_NAME = 64;
        /// The configuration shipped with the editor.
        static constexpr const char* DEFAULT_CONFIG = "MapEditor/LayerConfig";
    };

    ME_LoadUtils() = delete;

    static bool IsValidMapName(const std::string& name);
    /// The map file of a valid name in the data folder; nullopt for a name that is not valid.
    static std::optional<std::filesystem::path> MapFile(const std::string& name);

    /// The configuration in a file (when `file` names one) or else in the shipped resource; null,
    /// with an error line naming the source, when it cannot be read.
    static std::shared_ptr<GridConfigData> LoadConfig(const std::string& file);
    /// The checked record of a map file; nullopt, with a warning naming the file and the reason,
    /// when the name is not valid or the file is missing or refused.
    static std::optional<SaveData> LoadGrid(const std::string& name);
    /// Writes the record to the map file of the name (replaced atomically); false, with a warning,
    /// for a name that is not valid or a write that fails.
    static bool WriteGrid(const std::string& name, const SaveData& save);
};

} // namespace Tolv::MapEditor
