/*
 * Checks how resource paths become files and what is kept once read. The fixture points the
 * process-wide Resources root at a temporary folder, and tests write files there before asking for
 * them. Lookups try the primary root and then the generated one, and failures come back as empty
 * values instead of exceptions. Settings assets and the application info are built on top and keep
 * what they have loaded, so they need clearing between tests.
 */
#include "engine/core/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SettingsAssets.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace Engine;
namespace fs = std::filesystem;

/// A resources root of the test's own, removed afterwards.
class ResourcesTests : public ::testing::Test {
protected:
    // The root is set before the caches are dropped, so whatever is loaded afterwards comes from
    // this test's folder.
    void SetUp() override {
        Resources::SetRoot(root);
        SettingsAssets::Clear();
        Application::Reload();
    }
    // Runs before the members are destroyed, so the shared state lets go of the folder while it
    // still exists.
    void TearDown() override {
        Resources::SetRoot({});
        SettingsAssets::Clear();
        Application::Reload();
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the test reads it. An existing file is replaced.
        std::ofstream(root / relative) << text;
    }

    FrameDriver driver;
    Testing::TempFolder folder{"tolv-resources"};
    // Must stay below `folder`: members are initialised in the order they are declared, and this
    // one refers into it.
    const fs::path& root = folder.Path();
};

TEST_F(ResourcesTests, ResourcePathsMapToFilesUnderTheRootAndMissingOnesAreAbsent) {
    Write("Data/Index.json", R"(["Units"])");
    EXPECT_TRUE(Resources::Exists("Data/Index"));
    EXPECT_EQ(Resources::LoadText("Data/Index"), std::optional<std::string>(R"(["Units"])"));
    EXPECT_EQ(Resources::LoadJson("Data/Index")->at(0), "Units");
    EXPECT_FALSE(Resources::LoadText("Data/Missing").has_value());
    EXPECT_FALSE(Resources::LoadJson("Data/Missing").has_value());
    // A folder does not count as a resource, even though "Data" exists under the root.
    EXPECT_FALSE(Resources::Exists("Data"));
}

TEST_F(ResourcesTests, PathsLeavingTheRootAreAbsent) {
    Write("inside.json", "{}");
    // With a real "sub" folder, the second path steps into it and then out twice, ending beside
    // the root rather than inside it.
    fs::create_directories(root / "sub");
    for (const char* path : {"../inside", "sub/../../inside", "/etc/passwd", ""}) {
        EXPECT_FALSE(Resources::Resolve(path).has_value()) << path;
        EXPECT_FALSE(Resources::LoadText(path).has_value()) << path;
    }
}

TEST_F(ResourcesTests, GeneratedResourcesAreFoundAfterThePrimaryRoot) {
    Testing::TempFolder generated{"tolv-generated"};
    Resources::SetGeneratedRoot(generated.Path());
    fs::create_directories(generated.Path() / "Sounds");
    std::ofstream(generated.Path() / "Sounds/Tap.wav") << "generated";
    std::ofstream(generated.Path() / "Shared.json") << R"("generated")";
    Write("Shared.json", R"("primary")");

    EXPECT_EQ(Resources::LoadBytes("Sounds/Tap", ".wav"), std::optional<std::string>("generated"));
    // The file exists under both roots, and the primary one wins.
    EXPECT_EQ(Resources::LoadJson("Shared"), nlohmann::json("primary"));
    // A missing resource still resolves under the primary root, and escapes stay refused.
    EXPECT_EQ(Resources::Resolve("Sounds/Missing", ".wav"), root / "Sounds/Missing.wav");
    EXPECT_FALSE(Resources::Resolve("../Sounds/Tap", ".wav").has_value());
    // TearDown does not reset the generated root, so it is cleared here, before its temporary
    // folder is removed.
    Resources::SetGeneratedRoot({});
    EXPECT_FALSE(Resources::Exists("Sounds/Tap", ".wav"));
}

TEST_F(ResourcesTests, InvalidJsonIsLoggedAndAbsent) {
    LogCapture log;
    Write("Broken.json", "{ not json");
    EXPECT_FALSE(Resources::LoadJson("Broken").has_value());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(ResourcesTests, SettingsAssetsLoadOnceAndAMissingOneIsLookedForAgain) {
    EXPECT_EQ(SettingsAssets::Find("TolvCoreSettings"), nullptr);
    // The failed lookup above must not be remembered, or this file would not be found.
    Write("Settings/TolvCoreSettings.json", R"({"buildNumber": "17"})");
    auto first = SettingsAssets::Find("TolvCoreSettings");
    ASSERT_NE(first, nullptr);
    Write("Settings/TolvCoreSettings.json", R"({"buildNumber": "18"})");
    auto second = SettingsAssets::Find("TolvCoreSettings");
    // The asset is kept after its first load, so the rewritten file goes unread and the build
    // number stays 17.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->at("buildNumber"), "17");
    EXPECT_EQ(SettingsAssets::Find("../TolvCoreSettings"), nullptr);
}

TEST_F(ResourcesTests, ApplicationInfoComesFromTheCoreSettingsAsset) {
    Write(
        "Settings/TolvCoreSettings.json",
        R"({"product_name": "Castle", "bundle_id": "com.example.castle", "version": "2.1", "buildNumber": "42"})");
    // The file was written after SetUp's Reload, so the info has to be read on demand and not at
    // the reload itself.
    const auto& info = Application::GetInfo();
    EXPECT_EQ(info.productName, "Castle");
    EXPECT_EQ(info.bundleId, "com.example.castle");
    EXPECT_EQ(info.version, "2.1");
    EXPECT_EQ(info.buildNumber, "42");
}

} // namespace
