// Preferences: any bytes as the preferences file. The store opens, takes a change and saves;
// what it saved opens again with the same keys.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/DamagedCopies.h"
#include "engine/storage/PlayerPrefs.h"
#include "fuzz/FuzzInput.h"

namespace {

std::filesystem::path folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    folder = Tolv::Fuzz::ScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = folder / Engine::PlayerPrefs::Constants::FILE_NAME;
    Engine::DamagedCopies::RemoveAll(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Engine::PlayerPrefs prefs(file);
    for (const std::string& key : prefs.Keys()) {
        prefs.GetText(key);
        prefs.GetFloat(key);
        prefs.GetInt(key);
    }
    prefs.SetInt("fuzz_marker", 1);
    prefs.SetFloat("fuzz_ratio", 0.5F);
    Tolv::Fuzz::Require(prefs.Save(), "a store read from a regular file saves");
    Engine::PlayerPrefs reopened(file);
    Tolv::Fuzz::Require(reopened.Keys() == prefs.Keys(), "saved preferences open with their keys");
    Tolv::Fuzz::Require(reopened.GetInt("fuzz_marker") == 1, "a saved value comes back");
    return 0;
}
