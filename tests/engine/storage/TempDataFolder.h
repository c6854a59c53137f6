#pragma once

#include "engine/storage/DataFolder.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Engine::Testing {

/// A fresh, empty data folder for one test: made under the system's temporary folder, set as
/// the data-folder override, removed with everything in it at the end.
class TempDataFolder {
public:
    TempDataFolder() { DataFolder::SetOverride(folder.Path()); }
    ~TempDataFolder() { DataFolder::SetOverride({}); }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return folder.Path(); }

private:
    TempFolder folder{"tolv-data"};
};

/// The whole file as bytes; empty when it cannot be read.
inline std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace Engine::Testing
