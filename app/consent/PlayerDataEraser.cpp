#include "app/consent/PlayerDataEraser.h"

#include <filesystem>
#include <system_error>

#include "engine/platform/CallRecorder.h"
#include "engine/platform/PlatformStandIns.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"

namespace Tolv::Framework::Services::Gdpr {

std::vector<std::string> PlayerDataEraser::RemoveFiles() {
    std::vector<std::string> left;
    const std::filesystem::path folder = Engine::DataFolder::Path();
    if (!Engine::Platform::PlatformStandIns::DeleteStoredFiles()) {
        left.push_back((folder / Engine::Platform::CallRecorder::Constants::FOLDER).string());
    }
    std::vector<std::filesystem::path> doomed{folder / Engine::PlayerPrefs::Constants::FILE_NAME};
    std::error_code code;
    std::filesystem::directory_iterator it(folder, code);
    for (; !code && it != std::filesystem::directory_iterator(); it.increment(code)) {
        if (it->path().filename().string().find(".damaged") != std::string::npos) {
            doomed.push_back(it->path());
        }
    }
    for (const auto& path : doomed) {
        std::error_code failed;
        std::filesystem::remove_all(path, failed);
        if (failed) {
            left.push_back(path.string());
        }
    }
    return left;
}

} // namespace Tolv::Framework::Services::Gdpr
