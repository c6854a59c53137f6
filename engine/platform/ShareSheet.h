#pragma once
// The desktop stand-in of the operating system's share sheet: a file shared with a subject and
// a text is copied, under its own name, into a folder the developer names (by default
// "snapshots/" in the data folder), and every share is recorded in "platform/share.jsonl".

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/CallRecorder.h"

namespace Engine::Platform {

class ShareSheet {
public:
    struct Constants {
        /// The folder under the data folder that shared files go to unless another is set.
        static constexpr const char* DEFAULT_FOLDER = "snapshots";
    };

    static ShareSheet& Instance();

    /// Copies the regular file `file` into Destination() (made when missing), replacing a file of
    /// that name there, and records the share. Returns the copy's path; nullopt, recorded as
    /// "share_failed" and logged as an error, when the file is missing or cannot be copied.
    std::optional<std::filesystem::path> Share(const std::filesystem::path& file,
                                               const std::string& subject, const std::string& text);

    /// The folder shares are copied into; empty goes back to the default.
    void SetDestination(std::filesystem::path folder) { destination = std::move(folder); }
    /// The folder set, else DEFAULT_FOLDER under the current data folder.
    std::filesystem::path Destination() const;

    CallRecorder& Recorder() { return recorder; }
    /// Forgets the calls kept in memory; the destination set by the program stays.
    void Reset() { recorder.Clear(); }

private:
    ShareSheet() = default;

    CallRecorder recorder{"share"};
    std::filesystem::path destination;
};

} // namespace Engine::Platform
