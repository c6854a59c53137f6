/*
 * Drives the configuration loader with small data files and checks its order, progress and failure
 * reports. An Index file lists the names to load, and the three callbacks feed reports, completed
 * and failures, which the tests compare afterwards. Loading is spread over frames, so Run steps
 * the application until an end callback fires. Entities land in the shared Contexts, which is
 * replaced for each test so that earlier entries cannot be found by id. The last test loads the
 * game's own configuration through DataService.
 */
#include "app/data/DataService.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <tuple>

#include "app/store/AddCurrencyTolvScriptFunction.h"
#include "data_model/generated/Contexts.h"
#include "data_model/generated/ContextsExtensions.h"
#include "engine/core/LogCapture.h"
#include "framework/main_loop/MainLoopService.h"
#include "framework/script/TolvScript.h"
#include "tests/app/AppTestSupport.h"

using namespace DataModel;

namespace {

class ConfigDataLoaderTest : public AppTest::AppFixture {
protected:
    ConfigDataLoaderTest() { Contexts::sharedInstance(std::make_unique<Contexts>()); }

    void WriteData(const std::string& name, const std::string& text) {
        const auto file = resources.Path() / "Data" / (name + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a load begins.
        std::ofstream(file) << text;
    }
    /// A document of `entries` currencies, a few hundred bytes each.
    static std::string Currencies(const std::string& prefix, int entries) {
        std::string text = "{";
        for (int i = 0; i < entries; ++i) {
            // The quote is wrapped in std::string because the conditional yields a plain character
            // pointer, which cannot be joined to another literal with a plus. With prefix "a" and
            // 10 entries the keys run from a0 to a9.
            text += (i > 0 ? ",\n" : "") + std::string("\"") + prefix + std::to_string(i) +
                    "\": {\"CurrencyConfig\": {\"initialAmount\": " + std::to_string(i) +
                    ", \"textSprite\": \"Currencies#Gold\"}}";
        }
        return text + "}";
    }
    // Needs completed at zero and failures empty on entry, otherwise no frame is stepped. The
    // limit of 200 frames keeps a load that never ends from hanging the test; the callers' checks
    // on the two results then fail instead.
    void Run() {
        loader.Load([this](int i, int n, float p) { reports.emplace_back(i, n, p); },
                    [this] { ++completed; },
                    [this](const std::string& e) { failures.push_back(e); });
        for (int frame = 0; frame < 200 && completed == 0 && failures.empty(); ++frame) {
            Frame();
        }
    }

    Tolv::Framework::Services::MainLoop::MainLoopService mainLoop;
    ConfigDataLoader loader{mainLoop, 256};
    std::vector<std::tuple<int, int, float>> reports;
    std::vector<std::string> failures;
    // A count instead of a flag, so that a second completion would show.
    int completed = 0;
};

TEST_F(ConfigDataLoaderTest, FilesLoadOneAfterAnotherWithRisingProgress) {
    WriteData("Index", R"(["A", "B", "C"])");
    WriteData("A", Currencies("a", 10));
    WriteData("B", Currencies("b", 3));
    WriteData("C", Currencies("c", 10));
    std::vector<std::size_t> seenBefore;
    // Runs when the three entities of B exist. a9 is the last entry of A and c0 the first of C, so
    // the two lookups place the call between those files.
    loader.RegisterPostLoadMethod("B", [&](const std::vector<ConfigEntity*>& entities) {
        seenBefore.push_back(entities.size());
        // Files before this one are in place already; later ones are not.
        EXPECT_NE(
            ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(), "a9"),
            nullptr);
        EXPECT_EQ(
            ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(), "c0"),
            nullptr);
    });
    // A second registration for the same name must be ignored; if it ran, 99 would appear in
    // seenBefore.
    loader.RegisterPostLoadMethod(
        "B", [&](const std::vector<ConfigEntity*>&) { seenBefore.push_back(99); });

    Run();

    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(seenBefore, std::vector<std::size_t>{3}) << "the first registration stays";
    ASSERT_FALSE(reports.empty());
    int lastFile = 0;
    // Starting below zero lets a first report of 0 pass the strict comparison.
    float lastProgress = -1;
    std::set<int> files;
    for (const auto& [i, n, p] : reports) {
        EXPECT_EQ(n, 3);
        ASSERT_GE(i, lastFile);
        // Progress must rise strictly within one file, but a new file may start lower again, so
        // the comparison is skipped when the index changes.
        if (i == lastFile) {
            EXPECT_GT(p, lastProgress) << "file " << i;
        }
        lastFile = i;
        lastProgress = p;
        files.insert(i);
    }
    // The ordering check alone would accept a skipped file; the set shows that each of the three
    // reported at least once.
    EXPECT_EQ(files, (std::set<int>{0, 1, 2}));
    EXPECT_GT(std::count_if(reports.begin(), reports.end(),
                            [](const auto& r) { return std::get<0>(r) == 0; }),
              2)
        << "a larger file reports several steps";
}

TEST_F(ConfigDataLoaderTest, AnEmptyListCompletesAtOnceWithoutProgress) {
    WriteData("Index", "[]");
    // Load is called directly because Run would step frames and so hide a completion that came
    // late.
    loader.Load([this](int i, int n, float p) { reports.emplace_back(i, n, p); },
                [this] { ++completed; });
    EXPECT_EQ(completed, 1) << "inside the call";
    EXPECT_TRUE(reports.empty());
}

TEST_F(ConfigDataLoaderTest, BrokenResourcesEndTheLoadWithOneErrorAndAFailure) {
    // A null index writes no Index file, and a null file leaves A unwritten. The error is only a
    // fragment to look for in the failure text.
    struct Case {
        const char* what;
        const char* index;
        const char* file;
        const char* error;
    };
    const Case cases[] = {
        {"no index", nullptr, nullptr, "Data/Index is missing"},
        {"index not a list", R"({"A": 1})", nullptr, "not a list of file names"},
        {"index not names", R"(["A", 3])", nullptr, "not a list of file names"},
        {"missing file", R"(["Nowhere"])", nullptr, "Data/Nowhere is missing"},
        {"file not json", R"(["A"])", "{not json", "Data/A is malformed"},
        {"bad component", R"(["A"])", R"({"x": {"CurrencyConfig": {"initialAmount": "lots"}}})",
         "Data/A is malformed"},
    };
    for (const Case& c : cases) {
        // Each case starts without data files and with fresh contexts, so nothing from the case
        // before can satisfy this one. The results are cleared too, because Run stops as soon as
        // either is set.
        std::filesystem::remove_all(resources.Path() / "Data");
        if (c.index != nullptr) {
            WriteData("Index", c.index);
        }
        if (c.file != nullptr) {
            WriteData("A", c.file);
        }
        Contexts::sharedInstance(std::make_unique<Contexts>());
        failures.clear();
        completed = 0;
        // Created anew for each case, so the count below covers the errors of that case alone.
        Engine::LogCapture log;
        EXPECT_NO_THROW(Run()) << c.what;
        EXPECT_EQ(completed, 0) << c.what;
        // Guards the access to failures[0]; when it fails, the remaining cases are not run.
        ASSERT_EQ(failures.size(), 1U) << c.what;
        EXPECT_NE(failures[0].find(c.error), std::string::npos) << c.what << ": " << failures[0];
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1U) << c.what;
    }
}

TEST_F(ConfigDataLoaderTest, TheGamesOwnConfigurationLoads) {
    Engine::Resources::SetRoot({});
    // The level rewards and shop products name the currency functions and the timed offer's
    // creation function, which start-up registers.
    RegisterRewardScriptFunctions();
    DataService data(mainLoop);
    // The loader exists only after OnInit, so LoadConfig has to come later.
    EXPECT_EQ(data.ConfigDataLoader(), nullptr);
    data.OnInit();
    EXPECT_NE(data.ConfigDataLoader(), nullptr);
    data.LoadConfig(
        {}, [this] { ++completed; }, [this](const std::string& e) { failures.push_back(e); });
    for (int frame = 0; frame < 50 && completed == 0 && failures.empty(); ++frame) {
        Frame();
    }
    EXPECT_EQ(completed, 1);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();
    EXPECT_NE(
        ContextsExtensions::GetEntityWithUniqueId(Contexts::sharedInstance().config(), "gold"),
        nullptr);
}

} // namespace
