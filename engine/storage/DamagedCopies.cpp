/*
 * Names, lists, writes and deletes the set-aside copies of a file by scanning its folder and
 * parsing the names found; no index is kept. Copies supplies the sorted list that NewName, List
 * and Prune work from, while RemoveAll matches a wider prefix by itself. MoveAside and WriteAside
 * choose a name, create the copy and prune last, so the new copy counts among those kept.
 */
#include "engine/storage/DamagedCopies.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <system_error>
#include <tuple>
#include <utility>

#include "engine/storage/AtomicFile.h"

namespace Engine {

namespace {

constexpr std::size_t TIME_LENGTH = 16; // yyyymmddTHHMMSSZ

// Fixed width with the largest unit first, so comparing two stamps as strings compares their
// times.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

struct Copy {
    std::filesystem::path path;
    std::string stamp;
    // A name without a number counts as the first copy of its second, which puts it before ".2".
    unsigned long counter = 1;
};

bool AllDigits(std::string_view text) {
    // Empty text is rejected, so a name ending in a bare "." does not parse. The unsigned char
    // parameter matters: isdigit is undefined for negative values.
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "<time>" or "<time>.<n>" after the mark: a copy; anything else (companions, strangers) is not.
bool ParseCopy(std::string_view rest, Copy& copy) {
    // The length test must come first, as the fixed positions after it rely on it: date in 0 to 7,
    // 'T' at 8, time in 9 to 14, 'Z' at 15.
    if (rest.size() < TIME_LENGTH || rest[8] != 'T' || rest[TIME_LENGTH - 1] != 'Z' ||
        !AllDigits(rest.substr(0, 8)) || !AllDigits(rest.substr(9, 6))) {
        return false;
    }
    copy.stamp = std::string(rest.substr(0, TIME_LENGTH));
    rest.remove_prefix(TIME_LENGTH);
    if (rest.empty()) {
        return true;
    }
    // At most a dot and nine digits, which keeps stoul below from overflowing.
    if (rest.front() != '.' || !AllDigits(rest.substr(1)) || rest.size() > 10) {
        return false;
    }
    copy.counter = std::stoul(std::string(rest.substr(1)));
    return true;
}

std::vector<Copy> Copies(const std::filesystem::path& file) {
    std::vector<Copy> copies;
    const std::string prefix = file.filename().string() + DamagedCopies::Constants::MARK;
    std::error_code code;
    std::filesystem::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(),
                                           code);
    // A folder that cannot be opened, or an error midway, ends the scan quietly with the copies
    // found so far.
    for (; !code && it != std::filesystem::directory_iterator(); it.increment(code)) {
        const std::string name = it->path().filename().string();
        Copy copy;
        if (name.starts_with(prefix) &&
            ParseCopy(std::string_view(name).substr(prefix.size()), copy)) {
            copy.path = it->path();
            copies.push_back(std::move(copy));
        }
    }
    // The counter is compared as a number, so ".10" comes after ".2"; sorting by file name would
    // swap them and prune the wrong one.
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        return std::tie(a.stamp, a.counter) < std::tie(b.stamp, b.counter);
    });
    return copies;
}

// The copy and its companions ("<copy>-wal", ...).
bool RemoveCopy(const std::filesystem::path& copy) {
    std::error_code code;
    std::filesystem::remove(copy, code);
    bool removed = !code;
    // The dash leaves sibling copies alone: "<copy>.2" does not start with "<copy>-".
    const std::string companion = copy.filename().string() + "-";
    // The path came from a directory iterator, so it has a parent even for a bare file name ("."
    // in that case).
    std::filesystem::directory_iterator it(copy.parent_path(), code);
    for (; !code && it != std::filesystem::directory_iterator(); it.increment(code)) {
        if (it->path().filename().string().starts_with(companion)) {
            std::error_code ignored;
            // The removal stands left of &&, so it is still tried after an earlier failure.
            removed = std::filesystem::remove(it->path(), ignored) && removed;
        }
    }
    return removed;
}

} // namespace

std::filesystem::path DamagedCopies::NewName(const std::filesystem::path& file) {
    // Above every copy of the same second, so a name freed by pruning is never taken again (a
    // reused name would sort as the oldest copy and go first).
    const std::string stamp = UtcStamp();
    unsigned long highest = 0;
    for (const Copy& copy : Copies(file)) {
        if (copy.stamp == stamp) {
            highest = std::max(highest, copy.counter);
        }
    }
    auto base = file;
    base += Constants::MARK + stamp;
    std::error_code code;
    // With the plain name and ".3" present for this second, the search starts at ".4" although
    // ".2" is free. With none present it starts at 1, the plain name.
    for (unsigned long counter = highest + 1;; ++counter) {
        auto name = base;
        if (counter > 1) {
            name += "." + std::to_string(counter);
        }
        // Still checked, because Copies may come back short when the folder could not be listed.
        if (!std::filesystem::exists(name, code)) {
            return name;
        }
    }
}

std::vector<std::filesystem::path> DamagedCopies::List(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> paths;
    for (Copy& copy : Copies(file)) {
        paths.push_back(std::move(copy.path));
    }
    return paths;
}

void DamagedCopies::Prune(const std::filesystem::path& file) {
    const std::vector<Copy> copies = Copies(file);
    // Adding KEPT to i instead of subtracting it from the size avoids unsigned wrap-around with
    // fewer than five copies. With seven copies, indexes 0 and 1 go.
    for (std::size_t i = 0; i + Constants::KEPT < copies.size(); ++i) {
        // The result is ignored: a copy that could not be deleted is listed again at the next
        // prune.
        RemoveCopy(copies[i].path);
    }
}

bool DamagedCopies::RemoveAll(const std::filesystem::path& file) {
    // Every name that starts with "<file>.damaged": the copies, their companions, and the copy
    // of older builds with its companions.
    const std::string prefix = file.filename().string() + Constants::OLD_SUFFIX;
    bool removed = true;
    std::error_code code;
    std::filesystem::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(),
                                           code);
    // Gathered first and deleted afterwards, so the folder does not change under the iterator.
    std::vector<std::filesystem::path> doomed;
    for (; !code && it != std::filesystem::directory_iterator(); it.increment(code)) {
        if (it->path().filename().string().starts_with(prefix)) {
            doomed.push_back(it->path());
        }
    }
    for (const auto& path : doomed) {
        std::error_code failed;
        std::filesystem::remove(path, failed);
        removed = removed && !failed;
    }
    return removed;
}

std::filesystem::path DamagedCopies::MoveAside(const std::filesystem::path& file) {
    std::error_code code;
    if (!std::filesystem::exists(file, code)) {
        return {};
    }
    auto aside = NewName(file);
    // The new name is in the same folder, so this is a plain rename. If it throws, pruning has not
    // run and the older copies remain.
    std::filesystem::rename(file, aside);
    Prune(file);
    return aside;
}

std::filesystem::path DamagedCopies::WriteAside(const std::filesystem::path& file,
                                                std::string_view text, std::string& error) {
    auto aside = NewName(file);
    // A failed write returns before pruning, so it costs no older copy.
    if (!AtomicFile::Write(aside, text, error)) {
        return {};
    }
    Prune(file);
    return aside;
}

} // namespace Engine
