/*
 * Turns map names and configuration sources into checked records, and records back into map files.
 * Loading and saving a map both go through MapFile, which applies IsValidMapName before a path
 * exists. Failures are logged here and reported as an empty result or false, so callers need only
 * test the return value.
 */
#include "dev_tools/map_editor/files/ME_LoadUtils.h"

#include <exception>
#include <fstream>
#include <sstream>

#include "dev_tools/map_editor/rules/ME_SaveUtils.h"
#include "engine/core/Resources.h"
#include "engine/records/Json.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "framework/debug/Dbg.h"

namespace Tolv::MapEditor {

using Framework::Utils::Dbg;

// Compares against plain ASCII ranges, so the result does not depend on the locale. The length is
// counted in bytes, and an accented letter is refused. Dots and slashes fail too: "cave-01"
// passes, "../cave" does not.
bool ME_LoadUtils::IsValidMapName(const std::string& name) {
    if (name.empty() || name.size() > Constants::MAX_MAP_NAME) {
        return false;
    }
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

// For example, "cave-01" becomes cave-01.map.json in the data folder.
std::optional<std::filesystem::path> ME_LoadUtils::MapFile(const std::string& name) {
    if (!IsValidMapName(name)) {
        return std::nullopt;
    }
    return Engine::DataFolder::Path() / (name + Constants::MAP_FILE_SUFFIX);
}

std::shared_ptr<GridConfigData> ME_LoadUtils::LoadConfig(const std::string& file) {
    std::optional<std::string> text;
    // Used only in the log lines, so that they name the resource when no file was given.
    const std::string source = file.empty() ? std::string(Constants::DEFAULT_CONFIG) : file;
    if (file.empty()) {
        text = Engine::Resources::LoadText(Constants::DEFAULT_CONFIG);
    } else {
        std::ifstream in(file, std::ios::binary);
        if (in) {
            // An empty file still yields a text, an empty one, so it goes to the parser instead of
            // being reported as unreadable.
            std::ostringstream content;
            content << in.rdbuf();
            text = content.str();
        }
    }
    if (!text) {
        Dbg::LogError("Map editor: the layer configuration " + source + " cannot be read");
        return nullptr;
    }
    // Covers both the JSON parsing and the conversion to GridConfigData, so an exception derived
    // from std::exception in either step becomes a null result with its reason logged.
    try {
        return GridConfigData::FromJson(Engine::ParseJson(*text));
    } catch (const std::exception& e) {
        Dbg::LogError("Map editor: the layer configuration " + source + " is refused: " + e.what());
        return nullptr;
    }
}

std::optional<SaveData> ME_LoadUtils::LoadGrid(const std::string& name) {
    const std::optional<std::filesystem::path> path = MapFile(name);
    if (!path) {
        Dbg::LogWarning("Map editor: \"" + name +
                        "\" is not a map name (1 to 64 letters, digits, '_' or '-')");
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Dbg::LogWarning("Map editor: there is no map file " + path->string());
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    std::string error;
    // The content is checked by ME_SaveUtils, which supplies the reason for a refusal in error.
    std::optional<SaveData> save = ME_SaveUtils::FromJson(content.str(), error);
    if (!save) {
        Dbg::LogWarning("Map editor: the map file " + path->string() + " is refused: " + error);
    }
    return save;
}

bool ME_LoadUtils::WriteGrid(const std::string& name, const SaveData& save) {
    const std::optional<std::filesystem::path> path = MapFile(name);
    if (!path) {
        Dbg::LogWarning("Map editor: \"" + name +
                        "\" is not a map name (1 to 64 letters, digits, '_' or '-')");
        return false;
    }
    std::string error;
    // The record is turned into text in full before the write starts.
    if (!Engine::AtomicFile::Write(*path, ME_SaveUtils::ToJson(save), error)) {
        Dbg::LogWarning("Map editor: the map file " + path->string() +
                        " cannot be written: " + error);
        return false;
    }
    return true;
}

} // namespace Tolv::MapEditor
