/*
 * Checks how a settings singleton is loaded from a JSON asset, how JSON text is merged into its
 * fields and what its field table reports. Each test gets a temporary folder as its resources
 * root. The singleton, the settings assets and the root are static state, so the fixture resets
 * them before and after each test.
 */
#include "framework/settings/CoreSettings.h"

#include "engine/core/FrameDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Resources.h"
#include "engine/core/SettingsAssets.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using Tolv::Framework::Core::CoreSettings;
namespace fs = std::filesystem;

/// A resources root of the test's own, so that the asset can be present or missing.
class CoreSettingsTests : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "Settings");
        Engine::Resources::SetRoot(root);
        Engine::SettingsAssets::Clear();
        CoreSettings::ResetInstance();
    }
    void TearDown() override {
        CoreSettings::ResetInstance();
        Engine::SettingsAssets::Clear();
        Engine::Resources::SetRoot({});
    }
    void WriteAsset(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before a test asks for the instance.
        std::ofstream(root / "Settings" / "TolvCoreSettings.json") << text;
    }

    Engine::FrameDriver driver;
    Engine::Testing::TempFolder folder{"tolv-settings"};
    // Has to be declared after folder, whose path it refers to.
    const fs::path& root = folder.Path();
};

TEST_F(CoreSettingsTests, InstanceLoadsTheAssetOnceAndKeepsIt) {
    WriteAsset(
        R"({"bundle_id": "com.example.castle", "ios_app_id": "123", "sha1": "ab", "sha256": "cd",
                   "buildNumber": "512", "Priority": 7})");
    CoreSettings* first = CoreSettings::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->bundleId, "com.example.castle");
    EXPECT_EQ(first->iosAppId, "123");
    EXPECT_EQ(first->sha1, "ab");
    EXPECT_EQ(first->sha256, "cd");
    EXPECT_EQ(first->buildNumber, "512");
    // The asset's Priority of 7 has no effect; the value stays -1.
    EXPECT_EQ(first->Priority(), -1);
    EXPECT_EQ(first->VisibleName(), "Core");
    EXPECT_EQ(CoreSettings::Instance(), first);
}

TEST_F(CoreSettingsTests, AMissingAssetYieldsNothingAndIsLookedForAgain) {
    EXPECT_EQ(CoreSettings::Instance(), nullptr);
    // A failed load isn't remembered, so the asset written next is found without a reset.
    EXPECT_EQ(CoreSettings::Instance(), nullptr);
    WriteAsset(R"({"buildNumber": "9"})");
    ASSERT_NE(CoreSettings::Instance(), nullptr);
    EXPECT_EQ(CoreSettings::Instance()->buildNumber, "9");
}

TEST_F(CoreSettingsTests, FillFieldsOverwritesOnlyTheNamedMembers) {
    CoreSettings settings;
    settings.FillFields(R"({"bundle_id": "a", "sha1": "b"})");
    // sha1 goes from "b" to "c", bundleId keeps "a" because this text doesn't name it, and the
    // unknown member is ignored.
    settings.FillFields(R"({"sha1": "c", "unknown": 1})");
    EXPECT_EQ(settings.bundleId, "a");
    EXPECT_EQ(settings.sha1, "c");
    EXPECT_EQ(settings.buildNumber, "");

    Engine::LogCapture log;
    settings.FillFields("not json");
    // Text that can't be parsed leaves the earlier value in place and logs one error instead of
    // throwing.
    EXPECT_EQ(settings.sha1, "c");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

TEST_F(CoreSettingsTests, EveryFieldIsMarkedReadOnlyForTheTools) {
    std::vector<std::string> names;
    for (const Engine::FieldAccessor& field : Engine::Fields<CoreSettings>().Fields()) {
        EXPECT_TRUE(field.IsReadOnly()) << field.Name();
        names.emplace_back(field.JsonName());
    }
    // The names come in field table order and in their JSON spelling, so adding, renaming or
    // reordering a field means updating this list.
    EXPECT_EQ(names, (std::vector<std::string>{"bundle_id", "ios_app_id", "sha1", "sha256",
                                               "buildNumber"}));
}

TEST_F(CoreSettingsTests, AnAssetNestedTooDeeplyIsRefused) {
    // The 50000 nested arrays exceed the limit of 256 even though they sit under a member the
    // settings don't have. The whole asset is refused, including its valid bundle_id.
    WriteAsset(R"({"bundle_id": "x", "deep": )" + std::string(50000, '[') +
               std::string(50000, ']') + "}");
    Engine::LogCapture log;
    EXPECT_EQ(CoreSettings::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("more than 256 levels deep"))
        << ::testing::PrintToString(log.Messages());
}

} // namespace
