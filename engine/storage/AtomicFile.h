#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// Replaces a file's contents so that readers (and the file system after a crash) see either
/// the old contents or the new ones whole: write a temporary file beside it, flush it to disk,
/// rename it over the target, then flush the folder so the rename itself is durable.
///
/// The temporary file is "<target>.tmp-<process id>". One left behind by a process killed between
/// the open and the rename is removed by the next write of the same target from another process,
/// once that process is no longer running (never a live process's).
class AtomicFile {
public:
    struct Constants {
        static constexpr const char* TEMPORARY_MARK = ".tmp-";
    };

    /// Returns false with `error` set when any step fails; the target is then left untouched
    /// and the temporary file removed. Missing parent folders are created.
    static bool Write(const std::filesystem::path& target, std::string_view contents,
                      std::string& error);
};

} // namespace Engine
