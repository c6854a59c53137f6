/*
 * Checks the console's log buffer: what it holds at first, how it grows, which engine log messages
 * are copied into it and how the safe area command writes to it. The logger is reached through
 * TolvConsole and follows a mask from the settings, so the test that changes settings drops the
 * cached settings and the console before asking for the logger again. Each test starts without a
 * console instance, and the first use makes a new buffer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dev_tools/console/TolvConsole.h"
#include "engine/core/Application.h"
#include "engine/core/EngineLog.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Resources.h"
#include "engine/core/SettingsAssets.h"
#include "engine/display/Display.h"
#include "framework/screen_utils/SafeArea.h"
#include "tests/support/TempFolder.h"

using namespace Tolv::Dev::Console;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// The second text line is filled from the name and version that SetUp gives Application; change
// both together.
const std::string BANNER = "\n\n\n"
                           "<b><color=#ED184A>Tolv Console v1.1.2</color></b>\n"
                           "Tolv Town - 2.3.4\n"
                           "\n"
                           "type 'cmdlist' to see all commands\n"
                           "type 'help <cmd>' to see info about <cmd>\n"
                           "\n";

class ConsoleLoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "Settings");
        Engine::Resources::SetRoot(root);
        Engine::SettingsAssets::Clear();
        TolvConsoleSettings::ResetInstance();
        // An instance may remain from an earlier test; without this the buffer would keep that
        // test's text instead of a new banner.
        TolvConsole::DestroyInstance();
        Engine::Application::SetInfo({"Tolv Town", "com.tolv.town", "2.3.4", "77"});
    }
    void TearDown() override {
        TolvConsole::DestroyInstance();
        TolvConsoleSettings::ResetInstance();
        Engine::SettingsAssets::Clear();
        Engine::Resources::SetRoot({});
        Engine::Application::Reload();
        Engine::Display::Reset();
    }
    // Writes the file and nothing more; once settings have been read, the caller has to drop the
    // cached ones and the console instance before new values count.
    void WriteSettings(const std::string& json) {
        std::ofstream(root / "Settings" / "TolvConsoleSettings.json") << json;
    }

    Engine::FrameDriver driver;
    Engine::Testing::TempFolder folder{"tolv-console"};
    // Initialised from folder, so it has to stay declared after it: members are initialised in
    // order of declaration.
    const std::filesystem::path& root = folder.Path();
};

TEST_F(ConsoleLoggerTest, FreshBufferHoldsTheBannerAndClearEmptiesIt) {
    TolvConsoleLogger& logger = TolvConsole::Logger();
    EXPECT_EQ(&logger, &TolvConsole::Logger());
    EXPECT_EQ(logger.Content(), BANNER);

    std::string seen;
    const TolvConsoleLogger* sender = nullptr;
    Engine::Subscription s =
        logger.OnLogChanged.Subscribe([&](const TolvConsoleLogger& from, const std::string& text) {
            sender = &from;
            seen = text;
        });
    logger.Clear();
    EXPECT_EQ(logger.Content(), "");
    EXPECT_EQ(sender, &logger);
    EXPECT_EQ(seen, "");
    logger.Log("first");
    logger.Log();
    logger.LogError("bad");
    // Each call ends its text with a line break, so the call without text leaves an empty line.
    EXPECT_EQ(logger.Content(), "first\n\n<color=red>bad</color>\n");
    EXPECT_EQ(seen, logger.Content()) << "subscribers get the whole buffer";
}

TEST_F(ConsoleLoggerTest, DefaultMaskMirrorsOnlyErrorsWithTheirStack) {
    TolvConsoleLogger& logger = TolvConsole::Logger();
    EXPECT_TRUE(logger.IsLogLevel(EngineLogType::Error));
    // A combined level asks for all its bits; with just Error in the mask, Error and Warning
    // together are refused.
    EXPECT_FALSE(logger.IsLogLevel(EngineLogType::Error | EngineLogType::Warning));
    logger.Clear();
    Engine::EngineLog::LogWarning("a warning");
    Engine::EngineLog::Log("some information");
    EXPECT_EQ(logger.Content(), "");
    Engine::EngineLog::Write(Engine::LogLevel::Error, "it broke", "at Somewhere()");
    EXPECT_THAT(logger.Content(), StartsWith("<color=red>[Engine] ["));
    EXPECT_THAT(logger.Content(), EndsWith("]\nit broke\nat Somewhere()</color>\n"));
    // Assert is a level of its own and isn't copied along with errors.
    Engine::EngineLog::Write(Engine::LogLevel::Assert, "an assertion");
    EXPECT_THAT(logger.Content(), Not(HasSubstr("assertion")));
}

TEST_F(ConsoleLoggerTest, MaskFromSettings) {
    struct Case {
        int mask;
        bool error, warning, info;
    };
    // The mask is a sum of bits: 1 for errors, 2 for warnings, 4 for information. So 5 = 1 + 4
    // lets errors and information through and holds warnings back.
    for (const Case c :
         {Case{0, false, false, false}, Case{5, true, false, true}, Case{2, false, true, false}}) {
        WriteSettings(R"({"engineLogTypes": )" + std::to_string(c.mask) + "}");
        Engine::SettingsAssets::Clear();
        TolvConsoleSettings::ResetInstance();
        TolvConsole::DestroyInstance();
        TolvConsoleLogger& logger = TolvConsole::Logger();
        logger.Clear();
        Engine::EngineLog::Write(Engine::LogLevel::Error, "E-line");
        Engine::EngineLog::LogWarning("W-line");
        Engine::EngineLog::Log("I-line");
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(logger.Content().find("E-line") != std::string::npos, c.error);
        EXPECT_EQ(logger.Content().find("W-line") != std::string::npos, c.warning);
        EXPECT_EQ(logger.Content().find("I-line") != std::string::npos, c.info);
    }
    // The file written above names just the mask; the other settings keep their defaults.
    EXPECT_EQ(TolvConsoleSettings::Instance().Position(), TriggerPosition::TopRight);
    EXPECT_EQ(TolvConsoleSettings::Instance().ToggleKey(), "Tab");
}

TEST_F(ConsoleLoggerTest, SafeAreaCommandWritesItsLinesToTheBuffer) {
    Engine::Display::SetScreenSize(1080, 2340);
    Engine::Display::SetSafeArea({0, 0, 1080, 2250});
    Engine::Display::SetCutouts({{480, 2250, 120, 90}, {0, 0, 10, 10}});
    TolvConsole::Logger().Clear();
    Tolv::Framework::Utils::SafeArea::PrintSafeArea();
    // The screen size prints as whole numbers, rectangles with two decimals, and cutouts in the
    // order they were set.
    EXPECT_EQ(TolvConsole::Logger().Content(),
              "Size: (1080, 2340)\n"
              "Safe Area: (x:0.00, y:0.00, width:1080.00, height:2250.00)\n"
              "Cutout Count: 2\n"
              "Cutout: (x:480.00, y:2250.00, width:120.00, height:90.00)\n"
              "Cutout: (x:0.00, y:0.00, width:10.00, height:10.00)\n");
}

TEST_F(ConsoleLoggerTest, SafeAreaLinesBeforeAnyConsoleUseStartAfterTheBanner) {
    // The buffer isn't cleared first, so the banner has to be in place before the first line is
    // added.
    Tolv::Framework::Utils::SafeArea::PrintSafeArea(); // makes the console and its buffer
    EXPECT_THAT(TolvConsole::Logger().Content(), StartsWith(BANNER + "Size: (1080, 1920)\n"));
}

} // namespace
