#pragma once
// Shared pieces of the application-service tests: a fresh data folder and resources root with
// settings assets written by the test, fresh scene world and platform stand-ins, a device clock
// pinned to a fixed instant, a frame driver stepped by hand, and an in-memory store for the
// services that only need a core persistence map.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "app/ab_test/ABTestSettings.h"
#include "app/analytics/AnalyticsSettings.h"
#include "app/consent/GdprSettings.h"
#include "engine/core/Application.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Resources.h"
#include "engine/core/SettingsAssets.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/PlatformStandIns.h"
#include "engine/records/Json.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTemplates.h"
#include "framework/persistence/IPersistenceService.h"
#include "framework/settings/CoreSettings.h"
#include "tests/engine/storage/TempDataFolder.h"
#include "tests/support/TempFolder.h"

namespace AppTest {

/// A persistence service in memory.
class MemoryPersistence final : public Tolv::Framework::Services::Persistence::IPersistenceService {
public:
    void OnInit() override {}
    void OnDestroy() override {}
    bool Has(const std::string& key) override { return values.contains(key); }
    void Remove(const std::string& key) override { values.erase(key); }
    void RemoveAll() override { values.clear(); }
    std::optional<std::string> GetText(const std::string& key) override {
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    using IPersistenceService::SetText;
    void SetText(const std::string& key, std::string json, bool) override {
        values[key] = std::move(json);
    }

    std::map<std::string, std::string> values;
};

inline Engine::DateTime FixedInstant() {
    return Engine::DateTimeFromText("2026-03-01T10:00:00Z");
}

class AppFixture : public ::testing::Test {
protected:
    AppFixture() {
        Engine::SceneManager::Instance().Reset();
        Engine::SceneTemplates::Clear();
        Engine::Resources::SetRoot(resources.Path());
        ForgetSettings();
        Engine::Platform::PlatformStandIns::ResetAll();
        Engine::Platform::DeviceClock::Pin(FixedInstant());
        WriteSettings("TolvCoreSettings", {{"version", "1.4.0"}, {"buildNumber", "42"}});
    }
    ~AppFixture() override {
        Engine::Platform::PlatformStandIns::ResetAll();
        Engine::SceneManager::Instance().Reset();
        Engine::SceneTemplates::Clear();
        Engine::Resources::SetRoot({});
        ForgetSettings();
    }

    /// Writes a settings asset of the test's resources.
    void WriteSettings(const std::string& name, const Engine::Json& asset) {
        const auto file = resources.Path() / "Settings" / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << asset.dump(2);
        ForgetSettings();
    }

    static void ForgetSettings() {
        Engine::SettingsAssets::Clear();
        Engine::Application::Reload();
        Tolv::Framework::Core::CoreSettings::ResetInstance();
        Tolv::Framework::Services::Analytics::AnalyticsSettings::ResetInstance();
        Tolv::Framework::Services::Gdpr::GdprSettings::ResetInstance();
        Tolv::Framework::Services::Analytics::ABTest::ABTestSettings::ResetInstance();
    }

    void Frame() { driver.Step(1.0 / 60.0); }

    Engine::Testing::TempDataFolder dataFolder;
    Engine::Testing::TempFolder resources{"tolv-app-resources"};
    Engine::FrameDriver driver;
};

} // namespace AppTest
