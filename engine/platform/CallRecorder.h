#pragma once
// What a platform stand-in was asked to do: every call is kept in memory (tests read it back)
// and appended as one JSON line to "platform/<sdk>.jsonl" under the persistent data folder, so
// a run of the game can be inspected afterwards. Safe to use from any thread.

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
    /// The lines of an SDK's file read back, in order; empty when there is no file.
    static std::vector<Json> ReadFile(const std::filesystem::path& file);

private:
    std::string sdkName;
    mutable std::mutex mutex;
    std::vector<Json> calls;
    bool writeFailureReported = false;
};

} // namespace Engine::Platform
