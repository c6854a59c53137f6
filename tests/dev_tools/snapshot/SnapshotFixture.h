#pragma once
// A fresh snapshot tool for each test: its own data folder, the repository's resources, an empty
// scene, fresh shared contexts, the platform stand-ins at their defaults and the device clock
// pinned, so file names and log stamps are known.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data_model/generated/Contexts.h"
#include "dev_tools/snapshot/GameSnapshot.h"
#include "dev_tools/snapshot/TolvSnapshot.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Resources.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/PlatformStandIns.h"
#include "engine/records/Json.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTemplates.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiComponents.h"
#include "framework/compression/Compression.h"
#include "framework/encoding/Base64.h"
#include "tests/engine/storage/TempDataFolder.h"

namespace SnapshotTest {

using namespace Tolv::Dev::Snapshot;

/// A source that gives fixed bytes, or fails with a message.
class FixedSnapshot : public ISnapshot {
public:
    FixedSnapshot(std::string name, std::string content, bool fails = false)
        : fileName(std::move(name))
        , bytes(std::move(content))
        , failing(fails) {}
    std::string FileName() const override { return fileName; }
    std::vector<std::uint8_t> Take() override {
        if (failing) {
            throw std::runtime_error(bytes);
        }
        return {bytes.begin(), bytes.end()};
    }

private:
    std::string fileName;
    std::string bytes;
    bool failing;
};

/// A writer that remembers the files it was given.
class RecordingWriter : public ISnapshotWriter {
public:
    RecordingWriter(std::string writerName, std::vector<std::filesystem::path>& into)
        : name(std::move(writerName))
        , written(into) {}
    std::string Name() const override { return name; }
    void Write(const std::filesystem::path& filePath) override { written.push_back(filePath); }

private:
    std::string name;
    std::vector<std::filesystem::path>& written;
};

/// A snapshot file read back: un-gzip, parse, and per member Base64 then un-gzip.
inline std::vector<std::pair<std::string, std::string>>
ReadSnapshot(const std::filesystem::path& file) {
    const std::string bytes = Engine::Testing::ReadFileBytes(file);
    const std::string bundle = Tolv::Framework::Utils::Compression::DecompressToString(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    const Engine::Json json = Engine::ParseJson(bundle);
    std::vector<std::pair<std::string, std::string>> parts;
    for (const auto& [name, value] : json.items()) {
        const std::vector<std::uint8_t> packed =
            Tolv::Framework::Utils::Base64::Decode(value.get<std::string>());
        parts.emplace_back(name, Tolv::Framework::Utils::Compression::DecompressToString(packed));
    }
    return parts;
}

/// The Snapshot*.tolv files directly in a folder.
inline std::vector<std::filesystem::path> SnapshotFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".tolv") {
            files.push_back(entry.path());
        }
    }
    return files;
}

class SnapshotFixture : public ::testing::Test {
protected:
    // 2026-12-27 12:00:00 UTC.
    static constexpr std::int64_t PINNED_SECONDS = 1798372800;

    // In the constructor, so the tool that derived fixtures keep is already the fresh one.
    SnapshotFixture() {
        Engine::SceneManager::Instance().Reset();
        Engine::Resources::SetRoot(std::filesystem::path(TOLV_SOURCE_DIR) / "resources");
        Engine::SceneTemplates::Clear();
        Engine::Platform::PlatformStandIns::ResetAll();
        Engine::Platform::DeviceClock::Pin(Engine::DateTime(std::chrono::seconds(PINNED_SECONDS)));
        TolvSnapshot::DestroyInstance();
        Engine::Ui::UiComponents::Register();
        GameSnapshot::RegisterTypes();
        DataModel::Contexts::sharedInstance(std::make_unique<DataModel::Contexts>());
    }
    ~SnapshotFixture() override {
        TolvSnapshot::DestroyInstance();
        Engine::Platform::PlatformStandIns::ResetAll();
        Engine::SceneManager::Instance().Reset();
        Engine::SceneTemplates::Clear();
        Engine::Resources::SetRoot({});
    }

    /// Moves the pinned clock on, so the next snapshot has a name of its own.
    static void Later() { Engine::Platform::DeviceClock::Advance(std::chrono::seconds(1)); }

    Engine::Testing::TempDataFolder data;
    Engine::FrameDriver driver;
};

} // namespace SnapshotTest
