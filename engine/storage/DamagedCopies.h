#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Copies of a stored file (or of one of its values) that could not be read, kept aside so the
/// player's data is never lost to a fresh start. Each copy has a name of its own,
/// "<file>.damaged-<UTC time>" with the time as yyyymmddTHHMMSSZ (and ".2", ".3" ... when that
/// name is taken), so a later damage never replaces an earlier copy; only the newest KEPT copies
/// of a file stay. A copy may have companion files named after it with a suffix starting with
/// '-' (a database's "-wal"), which go with it.
class DamagedCopies {
public:
    struct Constants {
        static constexpr const char* MARK = ".damaged-";
        /// The name of a copy made before copies had names of their own.
        static constexpr const char* OLD_SUFFIX = ".damaged";
        static constexpr std::size_t KEPT = 5;
    };

    /// A free name for a new copy of `file`, in the same folder.
    static std::filesystem::path NewName(const std::filesystem::path& file);

    /// The copies of `file`, oldest first (companions not included).
    static std::vector<std::filesystem::path> List(const std::filesystem::path& file);

    /// Removes all but the newest KEPT copies of `file`, with their companions.
    static void Prune(const std::filesystem::path& file);

    /// Removes every copy of `file` with its companions, the old-style one included; false when
    /// one could not be removed.
    static bool RemoveAll(const std::filesystem::path& file);

    /// Moves `file` aside to NewName(file), then prunes; an empty path when there was no file.
    /// Throws std::filesystem::filesystem_error when the move fails.
    static std::filesystem::path MoveAside(const std::filesystem::path& file);

    /// Writes `text` as a new copy of `file` (which itself is not touched), then prunes; the
    /// copy's path, or an empty path with `error` set when it could not be written.
    static std::filesystem::path WriteAside(const std::filesystem::path& file,
                                            std::string_view text, std::string& error);
};

} // namespace Engine
