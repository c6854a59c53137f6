// Notification schedule: any bytes as "platform/notifications.json" are read at start-up without
// a crash; what is read has ids with room above them, and scheduling after it hands out new ids.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>

#include "engine/platform/NotificationManager.h"
#include "engine/storage/DataFolder.h"
#include "fuzz/FuzzInput.h"

namespace {

std::filesystem::path folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = Tolv::Fuzz::ScratchFolder();
    Engine::DataFolder::SetOverride(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& manager = Engine::Platform::NotificationManager::Instance();
    manager.Reset();
    const auto file = manager.ScheduleFile();
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    manager.Initialize({});
    for (const auto& n : manager.Scheduled()) {
        Tolv::Fuzz::Require(n.id < std::numeric_limits<int>::max(), "read ids leave room above");
    }
    for (int i = 0; i < 3; ++i) {
        const int id = manager.Schedule(*manager.CreateNotification());
        Tolv::Fuzz::Require(id > 0, "a new id is positive");
        const auto& all = manager.Scheduled();
        Tolv::Fuzz::Require(
            std::count_if(all.begin(), all.end(), [id](const auto& n) { return n.id == id; }) == 1,
            "a new id is not in use");
    }
    return 0;
}
