#pragma once
// What a platform stand-in was asked to do: every call is kept in memory (tests read it back)
// and appended as one JSON line to "platform/<sdk>.jsonl" under the persistent data folder, so
// a run of the game can be inspected afterwards. Safe to use from any thread.
//
// The files stay bounded: one that has reached MAX_FILE_BYTES is renamed to
// "platform/<sdk>.jsonl.1" (replacing the older one) and a new file is started, so each SDK keeps
// at most twice that much. A record cut short (a full disk, a kill) is followed by a line break
// before the next one, and readers skip lines that do not parse.

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/records/Json.h"

namespace Engine::Platform {

class CallRecorder {
public:
    struct Constants {
        static constexpr const char* FOLDER = "platform";
        static constexpr const char* EXTENSION = ".jsonl";
        /// Added to the name of the older part of a rotated file.
        static constexpr const char* OLDER_SUFFIX = ".1";
        static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;
    };

    explicit CallRecorder(std::string sdkName);

    /// Keeps the call and appends {"call": name, ...arguments} as a line of the SDK's file.
    /// A file that cannot be written is reported once to the engine log; the call is still kept.
    void Record(std::string_view call, Json arguments = Json::object());

    /// Every call kept, in order; or only those of one name.
    std::vector<Json> Calls() const;
    std::vector<Json> Calls(std::string_view call) const;
    /// Forgets the calls kept in memory (the file stays).
    void Clear();

    const std::string& SdkName() const { return sdkName; }
    /// The SDK's file under the current data folder.
    std::filesystem::path FilePath() const;
    /// Whether the stand-ins write their files (the call logs and the notification schedule):
    /// switched off once the player's data has been deleted, so nothing of the player is written
    /// again before the program ends; PlatformStandIns::ResetAll switches it back on.
    static void SetFileWriting(bool on);
    static bool FileWriting();

    /// The lines of an SDK's file read back, in order, leaving out lines that are not JSON;
    /// empty when there is no file.
    static std::vector<Json> ReadFile(const std::filesystem::path& file);

private:
    std::string sdkName;
    mutable std::mutex mutex;
    std::vector<Json> calls;
    bool writeFailureReported = false;
};

} // namespace Engine::Platform
