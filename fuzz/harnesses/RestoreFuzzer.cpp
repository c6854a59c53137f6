// Saved player and board: any set of rows as the "gameDB" of a returning player is started from,
// headless on the shipped resources, the way the program starts: start-up must reach the Town
// within the frames a normal start takes (no hang at "Loading...", no exception out of it), and
// the game then ends as the program ends it, saving what it restored.
//
// The input is a JSON object of rows, key -> record: a text is stored as it is (so a record can
// be any bytes, JSON or not), anything else as its JSON text. An input that is not such an
// object is stored whole as "meta_data".

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/consent/IGdprService.h"
#include "app/registry/AppServices.h"
#include "data_model/generated/Contexts.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Resources.h"
#include "engine/platform/DeviceClock.h"
#include "engine/records/Json.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/DataFolder.h"
#include "framework/persistence/DatabaseService.h"
#include "fuzz/FuzzInput.h"
#include "startup/init/StartupComponents.h"
#include "tests/startup/init/FreshStart.h"

using namespace DataModel;

namespace {

constexpr double FRAME = 1.0 / 60.0;
// A start from an empty data folder reaches the Town in well under a hundred frames.
constexpr int FRAME_LIMIT = 600;

std::filesystem::path folder;

std::vector<std::pair<std::string, std::string>> Rows(std::string_view input) {
    Engine::Json rows;
    try {
        rows = Engine::ParseJson(input);
    } catch (const std::exception&) {
        return {{"meta_data", std::string(input)}};
    }
    if (!rows.is_object()) {
        return {{"meta_data", std::string(input)}};
    }
    std::vector<std::pair<std::string, std::string>> result;
    for (const auto& [key, value] : rows.items()) {
        result.emplace_back(
            key, value.is_string()
                     ? value.get<std::string>()
                     : value.dump(-1, ' ', false, Engine::Json::error_handler_t::replace));
    }
    return result;
}

void EmptyFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

bool InTown() {
    GameEntity* state = Contexts::sharedInstance().game().activeGameStateEntity();
    return state != nullptr && state->isTownGameState();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = Tolv::Fuzz::ScratchFolder();
    Engine::DataFolder::SetOverride(folder);
    Engine::Resources::SetRoot(std::string(TOLV_SOURCE_DIR) + "/resources");
    StartupComponents::Register();
    // One instant for every run: an input's dates mean the same time away each time.
    Engine::Platform::DeviceClock::Pin(Engine::DateTimeFromText("2026-03-01T10:00:00Z"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartupTest::FreshStart();
    EmptyFolder();
    {
        Tolv::Framework::Services::Persistence::DatabaseService database;
        const auto rows = Rows(Tolv::Fuzz::AsText(data, size));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            database.SetText(rows[i].first, rows[i].second, i + 1 == rows.size());
        }
    }

    auto driver = std::make_unique<Engine::FrameDriver>();
    driver->GetClock().SetRealTimeMode(Engine::Clock::RealTimeMode::Stepped);
    Contexts::sharedInstance(std::make_unique<Contexts>());
    int frames = 0;
    try {
        Engine::SceneLoader::LoadScene("Startup", Engine::LoadSceneMode::Single);
        AppServices::Gdpr().SetConsent(true);
        while (!InTown() && frames < FRAME_LIMIT) {
            driver->Step(FRAME);
            ++frames;
        }
        Tolv::Fuzz::Require(InTown(), "start-up reaches the Town",
                            std::to_string(frames) + " frames stepped");
        driver->StepFrames(3, FRAME);
        StartupTest::FreshStart();
    } catch (const std::exception& error) {
        Tolv::Fuzz::Require(false, "no exception comes out of start-up", error.what());
    }
    driver.reset();
    return 0;
}
