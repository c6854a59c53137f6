/*
 * Copies a file into the destination folder and records the outcome. Share works out the target
 * path first, then checks the source, makes the folder and copies; each step that goes wrong
 * leaves through one local helper, so a failure is recorded and logged the same way wherever it
 * happens.
 */
#include "engine/platform/ShareSheet.h"

#include <system_error>

#include "engine/core/EngineLog.h"
#include "engine/storage/DataFolder.h"

namespace Engine::Platform {

ShareSheet& ShareSheet::Instance() {
    static ShareSheet sheet;
    return sheet;
}

// Worked out anew on each call, so the default follows the data folder when that changes.
std::filesystem::path ShareSheet::Destination() const {
    return destination.empty() ? DataFolder::Path() / Constants::DEFAULT_FOLDER : destination;
}

std::optional<std::filesystem::path> ShareSheet::Share(const std::filesystem::path& file,
                                                       const std::string& subject,
                                                       const std::string& text) {
    const std::filesystem::path folder = Destination();
    const std::filesystem::path copy = folder / file.filename();
    const auto fail = [&](const std::string& reason) -> std::optional<std::filesystem::path> {
        recorder.Record(
            "share_failed",
            Json{{"file", file.string()}, {"folder", folder.string()}, {"reason", reason}});
        EngineLog::LogError("Cannot share " + file.string() + " into " + folder.string() + ": " +
                            reason);
        return std::nullopt;
    };
    std::error_code code;
    // The error_code overload answers false for a missing file instead of throwing.
    if (!std::filesystem::is_regular_file(file, code) || file.filename().empty()) {
        return fail("it is not a file");
    }
    std::filesystem::create_directories(folder, code);
    if (code) {
        return fail(code.message());
    }
    // Sharing a file from the folder itself leaves it where it is.
    if (!std::filesystem::equivalent(file, copy, code)) {
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing,
                                   code);
        if (code) {
            return fail(code.message());
        }
    }
    recorder.Record("share", Json{{"file", file.string()},
                                  {"copy", copy.string()},
                                  {"subject", subject},
                                  {"text", text}});
    return copy;
}

} // namespace Engine::Platform
