// The game program run headless as a developer: once the town is up, Tab opens the console,
// "snapshot" and Return take a snapshot, and a click on the writer-choice window's first button
// shares it. The data folder then holds one snapshot file that reads back part by part, and its
// copy stands in the folder named by --snapshot-dir.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/CallRecorder.h"
#include "engine/records/Json.h"
#include "engine/render/Image.h"
#include "framework/compression/Compression.h"
#include "framework/encoding/Base64.h"
#include "tests/support/TempFolder.h"

namespace {

using Tolv::Framework::Utils::Base64;
using Tolv::Framework::Utils::Compression;

// At --delta 0.05 the Town is shown well before frame 70. The writer button is the first of the
// window's list, at the middle of the screen, 15 pixels above its centre.
constexpr const char* SCRIPT =
    R"({"frame": 3, "finger": 1, "phase": "down", "position": {"x": 540, "y": 1040}}
{"frame": 4, "finger": 1, "phase": "up", "position": {"x": 540, "y": 1040}}
{"frame": 70, "key": "Tab", "phase": "down"}
{"frame": 71, "key": "Tab", "phase": "up"}
{"frame": 73, "text": "snapshot"}
{"frame": 75, "key": "Return", "phase": "down"}
{"frame": 76, "key": "Return", "phase": "up"}
{"frame": 80, "finger": 0, "phase": "down", "position": {"x": 540, "y": 945}}
{"frame": 81, "finger": 0, "phase": "up", "position": {"x": 540, "y": 945}}
{"frame": 85, "quit": true}
)";

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::filesystem::path> SnapshotFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.path().extension() == ".tolv") {
            files.push_back(entry.path());
        }
    }
    return files;
}

TEST(DevSnapshotRunTest, ASnapshotTypedIntoTheConsoleIsWrittenAndShared) {
    Engine::Testing::TempFolder folder{"tolv-dev-snapshot"};
    const std::filesystem::path data = folder.Path() / "data";
    const std::filesystem::path shared = folder.Path() / "shared";
    const std::filesystem::path script = folder.Path() / "input.jsonl";
    std::ofstream(script) << SCRIPT;
    const std::string command = "SDL_AUDIODRIVER=dummy '" + std::string(TOLV_GAME_PROGRAM) +
                                "' --headless --delta 0.05 --dev --input '" + script.string() +
                                "' --data-dir '" + data.string() + "' --snapshot-dir '" +
                                shared.string() + "' > '" + (folder.Path() / "out.txt").string() +
                                "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadBytes(folder.Path() / "out.txt");

    const std::vector<std::filesystem::path> files = SnapshotFiles(data);
    ASSERT_EQ(files.size(), 1U) << ReadBytes(folder.Path() / "out.txt");
    const std::string bytes = ReadBytes(files[0]);
    const Engine::Json bundle = Engine::ParseJson(Compression::DecompressToString(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
    std::vector<std::string> names;
    std::vector<std::string> parts;
    for (const auto& [name, value] : bundle.items()) {
        names.push_back(name);
        parts.push_back(Compression::DecompressToString(Base64::Decode(value.get<std::string>())));
    }
    ASSERT_EQ(names, (std::vector<std::string>{"App.txt", "Logs.txt", "Database.txt",
                                               "Screenshot.png", "Contexts.txt"}));
    EXPECT_TRUE(parts[0].starts_with("Version: "));
    const auto picture = Engine::Image::DecodePng(parts[3]);
    ASSERT_TRUE(picture) << parts[3].substr(0, 200);
    EXPECT_EQ(picture->Height(), 1920);
    EXPECT_EQ(picture->Width() % 1080, 0);
    EXPECT_GE(picture->Width(), 2160) << "the town's camera and the UI camera";
    EXPECT_TRUE(parts[4].starts_with("Game Data: \n{\""));
    EXPECT_NE(parts[4].find("\"gold\""), std::string::npos) << "the player's currencies";

    EXPECT_EQ(ReadBytes(shared / files[0].filename()), bytes);
    const auto shares = Engine::Platform::CallRecorder::ReadFile(data / "platform" / "share.jsonl");
    ASSERT_EQ(shares.size(), 1U);
    EXPECT_EQ(shares[0]["call"], "share");
}

} // namespace
